// The press animation, as a stepper and as a routine.
#include "flow/common/press_animation.h"

#include "flow/common/smooth_step.h"

namespace sp {

PressAnimation::PressAnimation(Vec3 start, float buttonAnimationSpeed)
    : start_(start), speed_(buttonAnimationSpeed) {}

Vec3 PressAnimation::Advance(float frameSeconds) {
  const Vec3 big{start_.x * kGrowth, start_.y * kGrowth, start_.z};
  const float step = frameSeconds * speed_;
  if (grow_ <= 1) {
    grow_ += step;
    return {SmoothStep(start_.x, big.x, grow_), SmoothStep(start_.y, big.y, grow_), start_.z};
  }
  shrink_ += step;
  return {SmoothStep(big.x, start_.x, shrink_), SmoothStep(big.y, start_.y, shrink_), start_.z};
}

Routine PressAnimation::Play(ObjectRef control, float buttonAnimationSpeed, bool* canTap) {
  if (canTap) *canTap = false;
  PressAnimation press(control ? control->localScale : Vec3{1, 1, 1}, buttonAnimationSpeed);
  // A control destroyed mid-press ends the animation; the screen still takes taps again.
  while (control && !press.Finished()) {
    control->localScale = press.Advance(DeltaTime());
    co_await NextFrame{};
  }
  if (canTap) *canTap = true;
}

}  // namespace sp
