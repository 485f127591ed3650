// The native bridge's effects.
#include "platform/sdk/native_bridge.h"

#include "engine/runtime.h"

namespace sp {

// Turns the game's requests for a toast or a share sheet into effects, and keeps no state here
// beyond reading the switch that decides whether pictures can be shared.
void NativeBridge::ShowToast(const std::string& text) {
  EmitEffect({"toast", {{"text", text}}});
}

bool NativeBridge::ShowShareSheet(const std::string& caption, const std::string& text,
                                  const std::string& picture) {
  // Checked before the effect, so a refused share leaves only a log line.
  if (!picture.empty() && !canAttachPictures) {
    Log("NativeBridge: the picture \"" + picture + "\" cannot be attached to a share");
    return false;
  }
  EmitEffect({"share",
              {{"caption", caption},
               {"text", text},
               {"picture", picture},
               {"targets", std::string(kShareTargets)}}});
  return true;
}

}  // namespace sp
