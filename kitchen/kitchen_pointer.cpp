// Kitchen pointer conventions.
#include "kitchen/kitchen_pointer.h"

namespace sp {

namespace {
constexpr float kCarryDepth = -0.5f;
}  // namespace

bool PointerPressed() {
  if (InputOwnedByOverlay()) return false;
  const bool fingerMoving = TouchCount() > 0 && GetTouch(0).phase == TouchPhase::Moved;
  return fingerMoving || MouseButtonDown();
}

bool PointerHeld() {
  return !InputOwnedByOverlay() && MouseButtonHeld();
}

bool PointerReleased() {
  if (InputOwnedByOverlay()) return false;
  const bool fingerDown = TouchCount() > 0 && GetTouch(0).phase != TouchPhase::Ended;
  return !fingerDown && !MouseButtonHeld();
}

Vec3 PointerPoint() {
  Vec3 p = ScreenToWorld(MousePosition(), MainCameraView());
  p.z = kCarryDepth;
  return p;
}

// A press picks what was under the pointer when it went down, though the
// pointer may have moved on in the same frame.
ObjectRef PointerPick() {
  const bool began = TouchCount() > 0 && GetTouch(0).phase == TouchPhase::Began;
  return Raycast(began ? GetTouch(0).position : MousePosition());
}

}  // namespace sp
