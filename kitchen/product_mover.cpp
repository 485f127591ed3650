// Ingredient piece.
#include "kitchen/product_mover.h"

#include "kitchen/ingredients_controller.h"
#include "kitchen/kitchen_pointer.h"
#include "kitchen/main_game_controller.h"

namespace sp {

namespace {
// Each stacked piece sits this much higher and nearer the camera than the one
// below it; the first sits kStackFirstDepth in front of the plate.
constexpr float kStackStep = 0.35f;
constexpr float kStackDepthStep = 0.2f;
constexpr float kStackFirstDepth = 0.1f;
constexpr float kTargetTintReach = 1;
constexpr float kTintedBrightness = 0.5f;

void SetBrightness(GameObject& o, float level) {
  if (!o.look) return;
  o.look->color.r = o.look->color.g = o.look->color.b = level;
}
}  // namespace

void ProductMover::Started() {
  isFinished = processFlag = isProcessed = isOverburned = isProcessing = false;
  canGetDragged = true;
  minDeliveryDistance = 1;
  serverPlate = FindWithTag("serverPlate");
  grill = FindWithTag("grill");
  trashBin = FindWithTag("trashbin");
  target = needsProcess ? grill : serverPlate;
}

void ProductMover::Step() {
  if (PointerHeld() && canGetDragged) followInputPosition();
  if (PointerReleased() && !isFinished) {
    canGetDragged = false;
    if (needsProcess)
      checkCorrectPlacementOnProcessor();
    else
      checkCorrectPlacement();
  }
  if (!processFlag || (isProcessed && target == serverPlate)) changeTargetsColor(target);
}

void ProductMover::followInputPosition() {
  tmpPos = PointerPoint();
  _Pos = tmpPos;
  gameObject().SetPosition(_Pos);
}

void ProductMover::checkCorrectPlacement() {
  GameObject* plate = serverPlate.get();
  if (plate && Distance(plate->Position(), gameObject().Position()) < minDeliveryDistance) {
    const auto n = static_cast<float>(MainGameController::deliveryQueueItems);
    gameObject().SetParent(serverPlate);
    gameObject().SetPosition(plate->Position() +
                             Vec3{0, kStackStep * n, -(kStackDepthStep * n + kStackFirstDepth)});
    MainGameController::deliveryQueueItems += 1;
    MainGameController::deliveryQueueItemsContent.push_back(factoryID);
    SetBrightness(*plate, 1);
    enabled = false;
  } else {
    Destroy(self());
  }
  isFinished = true;
}

// Without a grill in the kitchen a released raw piece has nowhere to go and
// is removed, like a plain piece dropped out of reach.
void ProductMover::checkCorrectPlacementOnProcessor() {
  if (!grill) Destroy(self());
  isFinished = true;
}

void ProductMover::changeTargetsColor(ObjectRef _target) {
  if (!IngredientsController::itemIsInHand) return;
  GameObject* t = _target.get();
  if (!t) return;
  myDistance = Distance(t->Position(), gameObject().Position());
  SetBrightness(*t, myDistance < kTargetTintReach ? kTintedBrightness : 1);
}

void ProductMover::Fields(FieldVisitor& v) {
  v.Field("factoryID", factoryID);
  v.Field("needsProcess", needsProcess);
  v.Field("processFlag", processFlag);
  v.Field("isProcessed", isProcessed);
  v.Field("isOverburned", isOverburned);
  v.Field("isProcessing", isProcessing);
  v.Field("beforeAfterMat", beforeAfterMat);
  v.Field("target", target);
  v.Field("canGetDragged", canGetDragged);
  v.Field("serverPlate", serverPlate);
  v.Field("grill", grill);
  v.Field("trashBin", trashBin);
  v.Field("isFinished", isFinished);
  v.Field("minDeliveryDistance", minDeliveryDistance);
  v.Field("tmpPos", tmpPos);
  v.Field("_Pos", _Pos);
  v.Field("money3dText", money3dText);
  v.Field("myDistance", myDistance);
}

}  // namespace sp
