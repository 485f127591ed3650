// Serving plate.
#include "kitchen/plate_controller.h"

#include "flow/common/play_sfx.h"
#include "flow/text_mesh_controller.h"
#include "kitchen/customer_controller.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/kitchen_pointer.h"
#include "kitchen/main_game_controller.h"
#include "kitchen/trash_bin_controller.h"

namespace sp {

namespace {
constexpr float kDraggedOpacity = 0.5f;
constexpr double kCoolDownSeconds = 0.25;
constexpr Vec3 kMoneyTextOffset{0, 0, -0.8f};
}  // namespace

void PlateController::Created() {
  canDeliverOrder = true;
  initialPosition = gameObject().Position();
}

// The bin may be made after the plate, so it is looked up once both exist.
void PlateController::Started() {
  trashbin = FindWithTag("trashbin");
}

void PlateController::Step() {
  manageDeliveryDrag();
}

// Every press on the plate may start a drag. All drags of one press act
// alike and only the first can deliver, so one running drag stands for them.
void PlateController::manageDeliveryDrag() {
  if (IngredientsController::itemIsInHand || !PointerPressed()) return;
  if (RoutineStateOf(dragRoutine_) == RoutineState::Waiting) return;
  GameObject* hit = PointerPick().get();
  if (!hit || hit->tag != "serverPlate" || hit->name != gameObject().name) return;
  dragRoutine_ = StartRoutine(createDeliveryPackage());
}

Routine PlateController::createDeliveryPackage() {
  while (canDeliverOrder && MainGameController::deliveryQueueItems > 0) {
    _Pos = PointerPoint();
    gameObject().SetPosition(_Pos);
    setOpacity(kDraggedOpacity);
    if (PointerReleased()) {
      deliver();
      resetPosition();
    }
    co_await NextFrame{};
  }
}

// Gives the stack to the last listed customer in reach; with none in reach
// the stack stays on the plate.
void PlateController::deliver() {
  CustomerController* taker =
      CustomerController::lastListedInReach(&CustomerController::isCloseEnoughToDelivery);
  if (!taker) return;
  const std::vector<int>& content = MainGameController::deliveryQueueItemsContent;
  for (size_t i = 0; i < content.size(); ++i)
    Log("Delivery Items ID " + std::to_string(i) + " = " + std::to_string(content[i]));
  taker->receiveOrder(content);
  emptyPlate();
}

void PlateController::emptyPlate() {
  MainGameController::deliveryQueueItems = 0;
  MainGameController::deliveryQueueIsFull = false;
  MainGameController::deliveryQueueItemsContent.clear();
  for (ObjectRef piece : FindAllWithTag("deliveryQueueItem")) Destroy(piece);
}

// The bin is checked after any delivery of the same release.
void PlateController::resetPosition() {
  GameObject* bin = trashbin.get();
  auto* binController = bin ? bin->GetComponent<TrashBinController>() : nullptr;
  if (binController && binController->isCloseEnoughToTrashbin) {
    playSfx(trashSfx);
    MainGameController::totalMoneyMade -= MainGameController::globalTrashLoss;
    TextMeshController::Show(money3dText, bin->Position() + kMoneyTextOffset,
                             "- $" + std::to_string(MainGameController::globalTrashLoss));
    emptyPlate();
  }
  Log("Back to where we belong");
  gameObject().SetPosition(initialPosition);
  setOpacity(1);
  canDeliverOrder = false;
  StartRoutine(reactivate());
}

Routine PlateController::reactivate() {
  co_await WaitSeconds{kCoolDownSeconds};
  canDeliverOrder = true;
}

void PlateController::setOpacity(float alpha) {
  if (gameObject().look) gameObject().look->color.a = alpha;
}

void PlateController::playSfx(const std::string& _sfx) {
  PlaySfx(gameObject(), _sfx);
}

void PlateController::Fields(FieldVisitor& v) {
  v.Field("initialPosition", initialPosition);
  v.Field("trashbin", trashbin);
  v.Field("trashSfx", trashSfx);
  v.Field("money3dText", money3dText);
  v.Field("_Pos", _Pos);
}

void PlateController::RegisterClassState() {
  RegisterStatics(kClassName, [](FieldVisitor& v) { v.Field("canDeliverOrder", canDeliverOrder); });
}

}  // namespace sp
