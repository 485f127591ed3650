// The menus' tap handler: this frame's tapped screen point and the control
// under it; and the press variant of the generic back control.
#pragma once

#include <optional>

#include "engine/engine.h"

namespace sp {

class TapHandler {
 public:
  // The first touch's position if it ended this frame; otherwise the mouse
  // position if the primary button was released this frame; otherwise empty.
  static std::optional<Vec2> TappedPoint();
  // The first enabled collider under the tapped point, through the main
  // camera or `view`; empty when nothing was tapped or nothing is there.
  // Escape tapping an overlay's back control counts as a tap on it. Callers
  // act on its name (career level buttons: its tag).
  static ObjectRef TappedControl();
  static ObjectRef TappedControl(const CameraView& view);
  // The generic back control's variant, which acts on the press: the first
  // touch's position if it began this frame; otherwise the mouse position if
  // the primary button went down this frame; otherwise empty.
  static std::optional<Vec2> PressedPoint();
  static ObjectRef PressedControl();  // the collider under the pressed point
};

}  // namespace sp
