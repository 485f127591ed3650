// The slider's drag and its handle.
#include "flow/slider.h"

#include <algorithm>

namespace sp {

// Maps the pointer to a point on the bar and that point to a value. Step tracks the drag and
// passes the value to SetValue, which clamps and stores it and calls PlaceHandle before the
// callback. The callback therefore runs with the new value and handle already in place.
void Slider::Fields(FieldVisitor& v) {
  v.Field("minValue", minValue);
  v.Field("maxValue", maxValue);
  v.Field("value", value);
  v.Field("length", length);
  v.Field("handle", handle);
}

void Slider::Step() {
  if (MouseButtonDown()) {
    ObjectRef hit = Raycast(MousePosition());
    dragging_ = hit && (hit == self() || hit == handle);
  }
  if (!dragging_) return;
  if (!MouseButtonHeld() && !MouseButtonUp()) {
    dragging_ = false;
    return;
  }
  const float x = ScreenToWorld(MousePosition(), MainCameraView()).x;
  const float left = gameObject().Position().x - length / 2;
  const float t = length > 0 ? std::clamp((x - left) / length, 0.0f, 1.0f) : 0;
  SetValue(minValue + t * (maxValue - minValue));
  // The release frame has already set its last value.
  if (MouseButtonUp()) dragging_ = false;
}

void Slider::SetValue(float newValue) {
  // std::clamp needs its low bound first, so a reversed range of 10 to 0 is ordered to 0 and 10.
  const float clamped =
      std::clamp(newValue, std::min(minValue, maxValue), std::max(minValue, maxValue));
  const bool changed = clamped != value;
  value = clamped;
  PlaceHandle();
  if (changed && onValueChanged) onValueChanged();
}

void Slider::PlaceHandle() {
  if (!handle) return;
  const float span = maxValue - minValue;
  const float t = span != 0 ? (value - minValue) / span : 0;
  handle->localPosition.x = (t - 0.5f) * length;
}

}  // namespace sp
