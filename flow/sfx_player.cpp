// Indexed sound player.
#include "flow/sfx_player.h"

#include "flow/common/play_sfx.h"

namespace sp {

// Turns an index into a clip id for PlaySfx; an index outside the list, negative or too large, is
// logged and plays nothing.
void SfxPlayer::playSfx(int index) {
  if (index < 0 || index >= static_cast<int>(Sfx.size())) {
    Log("SfxPlayer on \"" + gameObject().name + "\" has no clip " + std::to_string(index) +
        " in its list of " + std::to_string(Sfx.size()));
    return;
  }
  PlaySfx(gameObject(), Sfx[static_cast<size_t>(index)]);
}

void SfxPlayer::Fields(FieldVisitor& v) {
  v.Field("Sfx", Sfx);
}

}  // namespace sp
