// A repeating pulse of the object's x and y scale, used to mark the next
// career level. Switching the component off stops new pulses.
#pragma once

#include "engine/engine.h"

namespace sp {

class HeartBeatAnimationEffect : public ComponentOf<HeartBeatAnimationEffect> {
 public:
  static constexpr const char* kClassName = "HeartBeatAnimationEffect";

  float intensity = 1.1f;  // end scale as a multiple of the start scale
  float animSpeed = 1.0f;
  bool animationFlag = false;  // a new pulse is to start
  float startScaleX = 0;
  float startScaleY = 0;
  float endScaleX = 0;
  float endScaleY = 0;

  void Started() override;
  void Step() override;
  void Fields(FieldVisitor& v) override;

  Routine animatePulse(ObjectRef _btn);
};

}  // namespace sp
