// The native bridge's effects.
#include "platform/sdk/native_bridge.h"

#include "engine/runtime.h"

namespace sp {

void NativeBridge::ShowToast(const std::string& text) {
  EmitEffect({"toast", {{"text", text}}});
}

}  // namespace sp
