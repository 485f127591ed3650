// Random animation switch.
#include "flow/j_random_animator.h"

namespace sp {

// Finds itself in its object's component list and enables the next entry on a draw of 1; it
// disables nothing.
void JRandomAnimator::Created() {
  const auto& components = gameObject().components();
  Component* animator = nullptr;
  for (size_t i = 0; i + 1 < components.size(); ++i)
    if (components[i].get() == this) animator = components[i + 1].get();
  if (animator && RandomRange(0, 2) == 1) animator->enabled = true;
}

}  // namespace sp
