// Slider: a horizontal bar whose handle the pointer drags between `minValue`
// and `maxValue`; `onValueChanged` runs after every change of `value`.
#pragma once

#include <functional>

#include "engine/engine.h"

namespace sp {

class Slider : public ComponentOf<Slider> {
 public:
  static constexpr const char* kClassName = "Slider";

  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  float length = 4;  // world units of the bar, centred on the object; scene value
  ObjectRef handle;  // moved along the bar to show `value`; scene value
  std::function<void()> onValueChanged;

  void Step() override;  // drags while the pointer that went down on the bar is held
  void Fields(FieldVisitor& v) override;

  void SetValue(float newValue);  // clamped to the range; handle follows

 private:
  void PlaceHandle();
  bool dragging_ = false;
};

}  // namespace sp
