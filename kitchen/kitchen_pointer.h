// The kitchen's pointer conventions, shared by dispensers, pieces, the plate
// and the stations. The pointer reads both as the first finger and as the
// mouse. While an overlay owns the input the kitchen's pointer stands still:
// nothing is pressed, held or released, so a piece carried when a panel came
// up waits where it was.
#pragma once

#include "engine/engine.h"

namespace sp {

// The first finger is down and moving this frame, or the mouse went down.
bool PointerPressed();
// The mouse button is held (a finger down counts as the button).
bool PointerHeld();
// No finger is down and the mouse button is not held.
bool PointerReleased();
// The pointer on the world plane z = -0.5, in front of the counter; where a
// carried object is placed.
Vec3 PointerPoint();
// The first object under the pointer through the main camera; on the frame of
// a press, under the point where it went down.
ObjectRef PointerPick();

}  // namespace sp
