// Ingredient piece.
#include "kitchen/product_mover.h"

#include <cstdio>

#include "flow/text_mesh_controller.h"
#include "kitchen/grill_controller.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/kitchen_pointer.h"
#include "kitchen/main_game_controller.h"
#include "kitchen/trash_bin_controller.h"

namespace sp {

namespace {
// Each stacked piece sits this much higher and nearer the camera than the one
// below it; the first sits kStackFirstDepth in front of the plate.
constexpr float kStackStep = 0.35f;
constexpr float kStackDepthStep = 0.2f;
constexpr float kStackFirstDepth = 0.1f;
constexpr float kTargetTintReach = 1;
constexpr float kTintedBrightness = 0.5f;
constexpr Vec3 kOnGrill{0, 0.75f, -0.1f};  // a piece's spot on the grill
constexpr Vec3 kMoneyTextOffset{0, 0, -0.8f};
constexpr size_t kCookedLook = 1;  // in beforeAfterMat
constexpr size_t kBurnedLook = 2;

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
  if (needsProcess && isProcessed && !IngredientsController::itemIsInHand &&
      !MainGameController::deliveryQueueIsFull) {
    if (isOverburned)
      manageDiscard();
    else
      manageSecondDrag();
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
  if (plate && Distance(plate->Position(), gameObject().Position()) < minDeliveryDistance)
    stackOnPlate(*plate);
  else
    Destroy(self());
  isFinished = true;
}

// Plain and cooked pieces alike: each sits one step above the last.
void ProductMover::stackOnPlate(GameObject& plate) {
  const auto n = static_cast<float>(MainGameController::deliveryQueueItems);
  gameObject().SetParent(plate.self());
  gameObject().SetPosition(plate.Position() +
                           Vec3{0, kStackStep * n, -(kStackDepthStep * n + kStackFirstDepth)});
  MainGameController::deliveryQueueItems += 1;
  MainGameController::deliveryQueueItemsContent.push_back(factoryID);
  SetBrightness(plate, 1);
  enabled = false;
}

// A raw piece dropped on a busy grill, or in a kitchen without one, is removed.
void ProductMover::checkCorrectPlacementOnProcessor() {
  GrillController* station = grillController();
  if (!station || !station->isEmpty) {
    Destroy(self());
    if (GameObject* g = grill.get()) SetBrightness(*g, 1);
    return;
  }
  GameObject& g = station->gameObject();
  if (Distance(g.Position(), gameObject().Position()) < minDeliveryDistance) {
    gameObject().SetParent(grill);
    gameObject().SetPosition(g.Position() + kOnGrill);
    SetBrightness(g, 1);
    StartRoutine(processRawIngredient());
  } else {
    Destroy(self());
  }
  isFinished = true;
}

// Cooks for the grill's cooking time, then keeps warm for its warm time,
// counted only while nothing is carried, and burns. A piece that is on the
// plate, or carried, when the warm time is up never burns.
Routine ProductMover::processRawIngredient() {
  processFlag = true;
  isProcessed = false;
  isProcessing = true;
  isOverburned = false;
  const float cookingTime = GrillController::grillTimer;
  const float warmTime = GrillController::grillKeepWarmTimer;
  if (GrillController* station = grillController()) {
    station->isOn = true;
    station->isEmpty = false;
    station->playSfx(station->frySfx);
  }
  float t = 0;
  do {
    t += DeltaTime() / cookingTime;
    co_await NextFrame{};
  } while (t < 1);

  isProcessing = false;
  isProcessed = true;
  isOverburned = false;
  if (GrillController* station = grillController()) {
    station->isWarm = true;
    station->playSfx(station->readySfx);
  }
  gameObject().tag = "ingredient";
  std::string& name = gameObject().name;
  name.resize(name.size() >= 4 ? name.size() - 4 : 0);  // the "-RAW" ending goes
  showLook(kCookedLook);
  target = serverPlate;
  float v = 0;
  do {
    if (!IngredientsController::itemIsInHand) v += DeltaTime() / warmTime;
    co_await NextFrame{};
  } while (v < 1);

  if (gameObject().tag == "deliveryQueueItem" || IngredientsController::itemIsInHand) co_return;
  isProcessing = false;
  isProcessed = true;
  isOverburned = true;
  showLook(kBurnedLook);
  if (GrillController* station = grillController()) {
    station->playSfx(station->overburnSfx);
    station->isEmpty = false;
    station->isWarm = false;
    station->isOn = true;
    station->isOverburned = true;
  }
  gameObject().tag = "overburnedIngredient";
  target = trashBin;
}

void ProductMover::manageSecondDrag() {
  if (!pickedByPress("ingredient")) return;
  IngredientsController::itemIsInHand = true;
  target = serverPlate;
  StartRoutine(followInputTimeIndependent());
}

// A cooked piece lands on the plate at a distance of at most the reach (a
// plain piece needs less than the reach); released farther away, it goes back.
Routine ProductMover::followInputTimeIndependent() {
  while (IngredientsController::itemIsInHand || target == serverPlate) {
    followInputPosition();
    if (PointerReleased()) {
      GameObject* plate = serverPlate.get();
      if (plate && Distance(plate->Position(), gameObject().Position()) <= minDeliveryDistance) {
        char at[32];
        std::snprintf(at, sizeof at, "%g", Time());
        Log(std::string("Landed on Plate in: ") + at);
        emptyGrill();
        gameObject().tag = "deliveryQueueItem";
        if (gameObject().collider) gameObject().collider->enabled = false;
        stackOnPlate(*plate);
        co_return;
      }
      returnToGrill();
    }
    co_await NextFrame{};
  }
}

void ProductMover::manageDiscard() {
  if (!pickedByPress("overburnedIngredient")) return;
  IngredientsController::itemIsInHand = true;
  target = trashBin;
  StartRoutine(discardIngredient());
}

// The bin's door shows whether a release would discard the piece; this runs
// after the bin's own door update of the frame, so it is what shows.
Routine ProductMover::discardIngredient() {
  while (IngredientsController::itemIsInHand || target == trashBin) {
    followInputPosition();
    GameObject* binObject = trashBin.get();
    auto* bin = binObject ? binObject->GetComponent<TrashBinController>() : nullptr;
    const bool inReach =
        bin && Distance(binObject->Position(), gameObject().Position()) <= minDeliveryDistance;
    if (bin) bin->updateDoorState(inReach);
    if (PointerReleased()) {
      if (inReach) {
        bin->playSfx(bin->deleteSfx);
        MainGameController::totalMoneyMade -= MainGameController::globalTrashLoss;
        TextMeshController::Show(money3dText, binObject->Position() + kMoneyTextOffset,
                                 "- $" + std::to_string(MainGameController::globalTrashLoss));
        emptyGrill();
        Destroy(self());
        co_return;
      }
      returnToGrill();
    }
    co_await NextFrame{};
  }
}

// Without a grill to go back to, the piece is removed.
void ProductMover::returnToGrill() {
  GameObject* g = grill.get();
  if (!g) {
    Destroy(self());
    return;
  }
  target = grill;
  gameObject().SetParent(grill);
  gameObject().SetPosition(g->Position() + kOnGrill);
}

void ProductMover::emptyGrill() {
  if (GrillController* station = grillController()) {
    station->isEmpty = true;
    station->isWarm = false;
    station->isOn = false;
    station->isOverburned = false;
  }
}

void ProductMover::showLook(size_t look) {
  GameObject& o = gameObject();
  if (o.look && look < beforeAfterMat.size()) o.look->picture = beforeAfterMat[look];
}

// A press whose pick hits an object of that tag named exactly like this piece.
bool ProductMover::pickedByPress(const char* tag) const {
  if (!PointerPressed()) return false;
  GameObject* hit = PointerPick().get();
  return hit && hit->tag == tag && hit->name == gameObject().name;
}

GrillController* ProductMover::grillController() const {
  GameObject* g = grill.get();
  return g ? g->GetComponent<GrillController>() : nullptr;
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
