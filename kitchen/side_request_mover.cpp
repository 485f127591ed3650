// Drink.
#include "kitchen/side_request_mover.h"

#include "kitchen/coffee_maker_controller.h"
#include "kitchen/customer_controller.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/kitchen_pointer.h"
#include "kitchen/side_requests_controller.h"

namespace sp {

namespace {
// Carries one drink from its first drag to a customer, by one of two paths. Step settles a ready
// drink on its first release; a drink to be brewed goes into processRawSideReq instead, and a
// later press starts followInputTimeIndependent, which handles the releases of that second carry.
// The machine's isEmpty flag is taken when brewing starts and given back by freeMachine, so a
// finished drink still holds its place.
constexpr Vec3 kBrewingSpot{0.15f, -0.45f, -0.1f};  // from the machine
constexpr Vec3 kReturnSpot{0.35f, -0.35f, -0.1f};   // a brewed drink put back
constexpr float kBrewingShrink = 1.5f;
constexpr double kHandOverSeconds = 0.05;  // the handed-over drink stays this long
constexpr float kTargetTintReach = 1;
constexpr float kTintedBrightness = 0.5f;
constexpr int kFinishedLook = 1;

// Writes one level to all three channels, so any hue the colour had is lost; level 1 undoes the
// tint.
void SetBrightness(ObjectRef object, float level) {
  GameObject* o = object.get();
  if (!o || !o->look) return;
  o->look->color.r = o->look->color.g = o->look->color.b = level;
}
}  // namespace

// Nothing here may rely on sideReqID or needsProcess: the dispenser writes them only after
// Instantiate has returned the drink.
void SideRequestMover::Created() {
  isFinished = false;
  canGetDragged = true;
  minDeliveryDistance = 1;
  processorMachine = target = FindWithTag("coffeeMaker");
}

void SideRequestMover::Step() {
  if (PointerHeld() && canGetDragged) followInputPosition();
  if (PointerReleased() && !needsProcess && !isFinished) {
    canGetDragged = false;
    SideRequestsController::canDeliverSideRequest = false;
    checkCorrectPlacement();
  }
  // isFinished shuts this branch after a drop at a free machine, so releases of the second carry
  // are left to followInputTimeIndependent.
  if (PointerReleased() && needsProcess && !isFinished && !processFlag) {
    canGetDragged = false;
    checkCorrectPlacementOnProcessor();
  }
  if (!needsProcess) return;
  if (isProcessed && !IngredientsController::itemIsInHand) manageSecondDrag();
  // While the drink brews, processFlag is set and isProcessed is not, so the machine is not
  // tinted.
  if (target && (!processFlag || isProcessed)) changeTargetsColor(target);
}

void SideRequestMover::followInputPosition() {
  tmpPos = PointerPoint();
  _Pos = tmpPos;
  gameObject().SetPosition(_Pos);
}

// A ready drink is removed on release, handed over or not.
void SideRequestMover::checkCorrectPlacement() {
  if (auto* customer =
          CustomerController::lastListedInReach(&CustomerController::isCloseEnoughToSideRequest))
    customer->receiveSideRequest(sideReqID);
  Destroy(self());
}

void SideRequestMover::checkCorrectPlacementOnProcessor() {
  CoffeeMakerController* coffeeMaker = machine();
  // Tested before the distance: with a busy machine the drink is removed wherever it was dropped.
  if (!coffeeMaker || !coffeeMaker->isEmpty) {
    Destroy(self());
    SetBrightness(processorMachine, 1);
    return;
  }
  const Vec3 at = coffeeMaker->gameObject().Position();
  GameObject& drink = gameObject();
  // The reach is strict: with minDeliveryDistance 1, a drop at 0.99 goes in and one at exactly 1
  // is removed.
  if (Distance(at, drink.Position()) < minDeliveryDistance) {
    drink.SetParent(processorMachine);
    drink.SetPosition(at + kBrewingSpot);
    SetBrightness(processorMachine, 1);
    // A scale of 0.9 becomes 0.6, and the drink keeps that size for the second carry.
    drink.localScale = drink.localScale * (1 / kBrewingShrink);
    StartRoutine(processRawSideReq());
  } else {
    Destroy(self());
  }
  isFinished = true;
}

Routine SideRequestMover::processRawSideReq() {
  processFlag = true;
  isProcessing = true;
  isProcessed = false;
  const float brewingTime = CoffeeMakerController::processTimer;
  if (CoffeeMakerController* coffeeMaker = machine()) {
    coffeeMaker->isOn = true;
    coffeeMaker->isEmpty = false;
    coffeeMaker->playSfx();
  }
  float t = 0;
  // t is the share of brewing done, so frame length does not matter: at 4 seconds of brewing, a
  // frame of 0.02 s adds 0.005, which takes about 200 frames.
  do {
    t += DeltaTime() / brewingTime;
    co_await NextFrame{};
  } while (t < 1);
  isProcessed = true;
  isProcessing = false;
  // manageSecondDrag accepts a press only on this tag, so the drink cannot be picked up before
  // this point.
  gameObject().tag = "sideRequest";
  if (CoffeeMakerController* coffeeMaker = machine()) coffeeMaker->isOn = false;
  setMaterial(kFinishedLook);
  target = {};
}

void SideRequestMover::manageSecondDrag() {
  if (!PointerPressed()) return;
  GameObject* hit = PointerPick().get();
  if (!hit || hit->tag != "sideRequest" || hit->name != gameObject().name) return;
  IngredientsController::itemIsInHand = true;
  target = {};
  StartRoutine(followInputTimeIndependent());
}

// Carries a brewed drink until it is handed over, given up or put back.
Routine SideRequestMover::followInputTimeIndependent() {
  // The empty target keeps the carry going even if itemIsInHand is cleared elsewhere. Once
  // returnToMachine has set target, the loop ends as soon as itemIsInHand is false.
  while (IngredientsController::itemIsInHand || !target) {
    gameObject().tag = "deliverySideRequest";
    SideRequestsController::canDeliverSideRequest = true;
    followInputPosition();
    if (PointerReleased()) {
      SideRequestsController::canDeliverSideRequest = false;
      // With no customer present at all, the drink is given up and its place freed, rather than
      // put back.
      if (FindAllWithTag("customer").empty()) {
        freeMachine();
        Destroy(self());
        co_return;
      }
      if (auto* customer = CustomerController::lastListedInReach(
              &CustomerController::isCloseEnoughToSideRequest)) {
        customer->receiveSideRequest(sideReqID);
        // The machine can take a new drink at once, though this one stays visible a moment longer.
        freeMachine();
        Destroy(self(), kHandOverSeconds);
        co_return;
      }
      returnToMachine();
    }
    co_await NextFrame{};
  }
}

void SideRequestMover::freeMachine() {
  if (CoffeeMakerController* coffeeMaker = machine()) coffeeMaker->isEmpty = true;
  SetBrightness(processorMachine, 1);
}

// Without a machine to go back to, the drink is given up.
void SideRequestMover::returnToMachine() {
  gameObject().tag = "sideRequest";
  CoffeeMakerController* coffeeMaker = machine();
  if (!coffeeMaker) {
    Destroy(self());
    return;
  }
  // Ends the free state that the carry loop tests and lets Step tint the machine again. isEmpty
  // stays false, since the drink still takes up the machine.
  target = processorMachine;
  gameObject().SetParent(processorMachine);
  gameObject().SetPosition(coffeeMaker->gameObject().Position() + kReturnSpot);
}

void SideRequestMover::changeTargetsColor(ObjectRef _target) {
  if (!IngredientsController::itemIsInHand) return;
  GameObject* t = _target.get();
  if (!t) return;
  myDistance = Distance(t->Position(), gameObject().Position());
  SetBrightness(_target, myDistance < kTargetTintReach ? kTintedBrightness : 1);
}

void SideRequestMover::setMaterial(int _mat) {
  GameObject& o = gameObject();
  // An index outside the list leaves the look as it is, so a list of one entry keeps the unbrewed
  // look after brewing.
  if (o.look && _mat >= 0 && _mat < static_cast<int>(beforeAfterMat.size()))
    o.look->index = beforeAfterMat[_mat];
}

CoffeeMakerController* SideRequestMover::machine() const {
  GameObject* o = processorMachine.get();
  return o ? o->GetComponent<CoffeeMakerController>() : nullptr;
}

void SideRequestMover::Fields(FieldVisitor& v) {
  v.Field("sideReqID", sideReqID);
  v.Field("needsProcess", needsProcess);
  v.Field("processFlag", processFlag);
  v.Field("isProcessed", isProcessed);
  v.Field("isProcessing", isProcessing);
  v.Field("isFinished", isFinished);
  v.Field("beforeAfterMat", beforeAfterMat);
  v.Field("processorMachine", processorMachine);
  v.Field("target", target);
  v.Field("canGetDragged", canGetDragged);
  v.Field("minDeliveryDistance", minDeliveryDistance);
  v.Field("tmpPos", tmpPos);
  v.Field("_Pos", _Pos);
  v.Field("myDistance", myDistance);
}

}  // namespace sp
