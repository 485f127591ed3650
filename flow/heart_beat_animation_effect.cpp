// Heartbeat pulse.
#include "flow/heart_beat_animation_effect.h"

#include "flow/common/smooth_step.h"

namespace sp {

namespace {
// Step starts one animatePulse routine when animationFlag is set; the routine rests, grows the
// object, shrinks it back and sets the flag again, which makes the pulse repeat. Started must run
// first, since it measures the start and end scales the routine moves between.
constexpr double kRestSeconds = 0.1;
constexpr float kGrowRate = 5.5f;    // per second at animSpeed 1
constexpr float kShrinkRate = 2.0f;  // per second at animSpeed 1

void SetScaleXY(ObjectRef object, float x, float y) {
  if (GameObject* o = object.get()) {
    o->localScale.x = x;
    o->localScale.y = y;
  }
}

float ScaleX(ObjectRef object) {
  GameObject* o = object.get();
  return o ? o->localScale.x : 0;
}
}  // namespace

void HeartBeatAnimationEffect::Started() {
  animationFlag = true;
  startScaleX = gameObject().localScale.x;
  startScaleY = gameObject().localScale.y;
  // A start scale of 2 with intensity 1.1 gives an end scale of 2.2.
  endScaleX = startScaleX * intensity;
  endScaleY = intensity * startScaleY;
}

void HeartBeatAnimationEffect::Step() {
  if (!animationFlag) return;
  // Cleared before the routine starts, so the next frame does not start a second pulse over this
  // one.
  animationFlag = false;
  StartRoutine(animatePulse(self()));
}

void HeartBeatAnimationEffect::Fields(FieldVisitor& v) {
  v.Field("intensity", intensity);
  v.Field("animSpeed", animSpeed);
  v.Field("animationFlag", animationFlag);
  v.Field("startScaleX", startScaleX);
  v.Field("startScaleY", startScaleY);
  v.Field("endScaleX", endScaleX);
  v.Field("endScaleY", endScaleY);
}

Routine HeartBeatAnimationEffect::animatePulse(ObjectRef _btn) {
  co_await WaitSeconds{kRestSeconds};
  float t = 0;
  // The test comes before the step, so the last turn passes 1: with frames of 0.02 s at animSpeed
  // 1, t grows by 0.11 and the loop ends after ten turns at 1.1.
  while (t <= 1) {
    t += DeltaTime() * kGrowRate * animSpeed;
    SetScaleXY(_btn, SmoothStep(startScaleX, endScaleX, t), SmoothStep(startScaleY, endScaleY, t));
    co_await NextFrame{};
  }
  if (ScaleX(_btn) >= endScaleX) {
    float r = 0;
    while (r <= 1) {
      r += kShrinkRate * DeltaTime() * animSpeed;
      SetScaleXY(_btn, SmoothStep(endScaleX, startScaleX, r),
                 SmoothStep(endScaleY, startScaleY, r));
      co_await NextFrame{};
    }
  }
  // Only a pulse that came back to its start scale is repeated.
  if (ScaleX(_btn) > startScaleX) co_return;
  co_await WaitSeconds{kRestSeconds};
  animationFlag = true;
}

}  // namespace sp
