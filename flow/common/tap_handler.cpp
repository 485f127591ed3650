// This frame's tap: the first touch ending, else the mouse button released.
#include "flow/common/tap_handler.h"

namespace sp {

std::optional<Vec2> TapHandler::TappedPoint() {
  if (TouchCount() > 0 && GetTouch(0).phase == TouchPhase::Ended) return GetTouch(0).position;
  if (MouseButtonUp()) return MousePosition();
  return std::nullopt;
}

// Most frames have no tap: the camera is looked up only for one.
ObjectRef TapHandler::TappedControl() {
  if (!BackControl() && !TappedPoint()) return {};
  return TappedControl(MainCameraView());
}

ObjectRef TapHandler::TappedControl(const CameraView& view) {
  if (ObjectRef back = BackControl(); back && back->layer == view.layer) return back;
  const std::optional<Vec2> point = TappedPoint();
  return point ? Raycast(*point, view) : ObjectRef{};
}

std::optional<Vec2> TapHandler::PressedPoint() {
  if (TouchCount() > 0 && GetTouch(0).phase == TouchPhase::Began) return GetTouch(0).position;
  if (MouseButtonDown()) return MousePosition();
  return std::nullopt;
}

ObjectRef TapHandler::PressedControl() {
  const std::optional<Vec2> point = PressedPoint();
  return point ? Raycast(*point) : ObjectRef{};
}

}  // namespace sp
