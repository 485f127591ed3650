// Switches on, with even odds, the animation placed beside it on its object.
// The animation is the component listed right after this one; without one the
// object keeps its scene state.
#pragma once

#include "engine/engine.h"

namespace sp {

class JRandomAnimator : public ComponentOf<JRandomAnimator> {
 public:
  static constexpr const char* kClassName = "JRandomAnimator";

  void Created() override;
};

}  // namespace sp
