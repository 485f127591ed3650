// The menus' tap handler: this frame's tapped screen point and the control
// under it.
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
  // camera; empty when nothing was tapped or nothing is there. Callers act on
  // its name (career level buttons: its tag).
  static ObjectRef TappedControl();
};

}  // namespace sp
