// Greying a button and taking its taps away.
#include "player_services/button_state.h"

namespace sp {

void ButtonState::Disable(ObjectRef button) {
  GameObject* b = button.get();
  if (!b) return;
  if (b->collider) b->collider->enabled = false;
  if (b->look) b->look->color.a = kDisabledAlpha;
}

bool ButtonState::Interactable(ObjectRef button) {
  const GameObject* b = button.get();
  return b && b->collider && b->collider->enabled;
}

}  // namespace sp
