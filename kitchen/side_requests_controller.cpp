// Drink dispenser.
#include "kitchen/side_requests_controller.h"

#include "flow/common/play_sfx.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/kitchen_pointer.h"
#include "kitchen/main_game_controller.h"
#include "kitchen/side_request_mover.h"

namespace sp {

namespace {
// A new drink appears just in front of its dispenser.
constexpr Vec3 kDrinkOffset{0, 0, -1};
}  // namespace

void SideRequestsController::Created() {
  delayTime = 1;
  // The flag is shared by all dispensers, so making any one of them clears it for all.
  canDeliverSideRequest = false;
  GameObject& o = gameObject();
  if (needsProcess && o.look && !beforeAfterMat.empty()) o.look->index = beforeAfterMat[0];
}

void SideRequestsController::Step() {
  managePlayerDrag();
}

void SideRequestsController::managePlayerDrag() {
  // One item is carried at a time: a touch while something is in hand is dropped, not kept for
  // later.
  if (IngredientsController::itemIsInHand || !PointerPressed()) return;
  GameObject* hit = PointerPick().get();
  // Brewed drinks waiting in the machine carry the same tag, so the name must match as well.
  if (!hit || hit->tag != "sideRequest" || hit->name != gameObject().name) return;
  if (needsProcess)
    createRawSideRequest();
  else
    createSideRequest();
}

void SideRequestsController::createSideRequest() {
  if (!canCreate || MainGameController::gameIsFinished) return;
  const TemplateRef* tpl = drinkTemplate();
  if (!tpl) return;
  ObjectRef drink = makeDrink(*tpl);
  drink->name = (*tpl)->name;
  drink->tag = "deliverySideRequest";
  // A ready drink can be handed over from the start; SideRequestMover::Step clears the flag on
  // release. The raw kind leaves it alone until its second carry.
  canDeliverSideRequest = true;
  if (drink->collider) drink->collider->enabled = false;  // never picked up again
}

// A drink to be brewed keeps its collider: it is picked up again from the machine.
void SideRequestsController::createRawSideRequest() {
  if (!canCreate || MainGameController::gameIsFinished) return;
  const TemplateRef* tpl = drinkTemplate();
  if (!tpl) return;
  ObjectRef drink = makeDrink(*tpl);
  // A template named "Tea" gives "Tea-RAW". The drink keeps this ending after brewing, and
  // manageSecondDrag compares the picked object with the full name.
  drink->name = (*tpl)->name + "-RAW";
  drink->tag = "rawSideRequest";
  if (auto* mover = drink->GetComponent<SideRequestMover>()) mover->needsProcess = true;
}

// With three entries, drink 3 uses entry 2. A missing template is logged and yields null; both
// callers then return before canCreate or itemIsInHand changes, so the next touch tries again.
const TemplateRef* SideRequestsController::drinkTemplate() const {
  const TemplateRef* tpl = TemplateById(sideRequestsArray, sideReqID);
  if (!tpl)
    Log("drink dispenser \"" + gameObject().name + "\" has no template for drink " +
        std::to_string(sideReqID) + " in its list of " + std::to_string(sideRequestsArray.size()));
  return tpl;
}

// The steps both kinds of drink share.
ObjectRef SideRequestsController::makeDrink(const TemplateRef& tpl) {
  ObjectRef drink = Instantiate(*tpl, gameObject().Position() + kDrinkOffset);
  if (auto* mover = drink->GetComponent<SideRequestMover>()) mover->sideReqID = sideReqID;
  playSfx(itemPick);
  // Cleared before the routine starts, as reactivate is what sets it again after the pause.
  canCreate = false;
  IngredientsController::itemIsInHand = true;
  StartRoutine(reactivate());
  return drink;
}

// Ends only the pause. If the drink is still in hand after delayTime, itemIsInHand goes on
// blocking new ones.
Routine SideRequestsController::reactivate() {
  co_await WaitSeconds{delayTime};
  canCreate = true;
}

void SideRequestsController::playSfx(const std::string& _sfx) {
  PlaySfx(gameObject(), _sfx);
}

void SideRequestsController::Fields(FieldVisitor& v) {
  v.Field("needsProcess", needsProcess);
  v.Field("beforeAfterMat", beforeAfterMat);
  v.Field("sideRequestsArray", sideRequestsArray);
  v.Field("sideReqID", sideReqID);
  v.Field("delayTime", delayTime);
  v.Field("canCreate", canCreate);
  v.Field("itemPick", itemPick);
}

// A static flag belongs to no single dispenser, so it is registered for the class and not listed
// in Fields.
void SideRequestsController::RegisterClassState() {
  RegisterStatics(kClassName,
                  [](FieldVisitor& v) { v.Field("canDeliverSideRequest", canDeliverSideRequest); });
}

}  // namespace sp
