// Carried candy.
#include "kitchen/candy_mover.h"

#include "kitchen/candy_controller.h"
#include "kitchen/customer_controller.h"
#include "kitchen/kitchen_pointer.h"

namespace sp {

void CandyMover::Created() {
  canGetDragged = true;
}

void CandyMover::Step() {
  if (PointerHeld() && canGetDragged) followInputPosition();
  // Clearing canDeliverCandy stops the customers' measuring but leaves their isCloseEnoughToCandy
  // as the last LateStep() set it, so the placement check below still has a result to read.
  if (PointerReleased()) {
    canGetDragged = false;
    CandyController::canDeliverCandy = false;
    checkCorrectPlacement();
  }
}

void CandyMover::followInputPosition() {
  _Pos = PointerPoint();
  gameObject().SetPosition(_Pos);
}

// Only a candy that reaches a customer uses up stock.
void CandyMover::checkCorrectPlacement() {
  // The argument names the reach flag to test. With no customer in reach the result is null and
  // the stock stays as it was.
  if (auto* customer =
          CustomerController::lastListedInReach(&CustomerController::isCloseEnoughToCandy)) {
    customer->receiveCandy();
    CandyController::availableCandy -= 1;
  }
  Destroy(self());
}

void CandyMover::Fields(FieldVisitor& v) {
  v.Field("canGetDragged", canGetDragged);
  v.Field("_Pos", _Pos);
}

}  // namespace sp
