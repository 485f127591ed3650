// The screen sound rule.
#include "flow/common/play_sfx.h"

namespace sp {

void PlaySfx(GameObject& object, const std::string& clip) {
  if (!object.sound) object.sound.emplace();
  object.sound->clip = clip;
  if (!object.IsSoundPlaying()) object.PlaySound();
}

}  // namespace sp
