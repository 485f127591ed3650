// ButtonState: whether a button of the player-services screens takes taps. A
// button that is not interactable keeps its place but is greyed and its
// collider off, so taps pass it by.
#pragma once

#include "engine/engine.h"

namespace sp {

class ButtonState {
 public:
  static constexpr float kDisabledAlpha = 0.45f;
  static void Disable(ObjectRef button);       // missing buttons are skipped
  static bool Interactable(ObjectRef button);  // live, with its collider on
};

}  // namespace sp
