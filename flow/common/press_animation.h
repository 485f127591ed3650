// The press animation of a tapped control: x and y scale grow from S to
// 1.1 × S and shrink back, on SmoothStep; z is left alone.
#pragma once

#include "engine/engine.h"

namespace sp {

class PressAnimation {
 public:
  static constexpr float kGrowth = 1.1f;
  static constexpr float kDefaultSpeed = 9;  // a screen's buttonAnimationSpeed

  // `start` is the control's scale S when the press begins.
  explicit PressAnimation(Vec3 start, float buttonAnimationSpeed = kDefaultSpeed);

  // One frame: advances by frameSeconds × speed and returns the scale to show.
  // The last growing step lands exactly on 1.1 × S, the last shrinking one on S.
  Vec3 Advance(float frameSeconds);
  bool Finished() const { return shrink_ > 1; }

  // Runs the animation on `control`, one step a frame of game time. With
  // `canTap` (the owning screen's own flag; the menu and shop variants) it is
  // false while the animation runs and true once it ends; null leaves it
  // alone (the career map's variant). Start it with the screen's StartRoutine.
  static Routine Play(ObjectRef control, float buttonAnimationSpeed, bool* canTap = nullptr);

 private:
  Vec3 start_;
  float speed_;
  float grow_ = 0;    // first parameter, S to 1.1 × S
  float shrink_ = 0;  // second parameter, 1.1 × S back to S
};

}  // namespace sp
