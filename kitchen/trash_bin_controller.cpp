// Trash bin.
#include "kitchen/trash_bin_controller.h"

#include "flow/common/play_sfx.h"
#include "kitchen/plate_controller.h"

namespace sp {

namespace {
// Measures the distance to the plate each frame and shows the door open or closed to match.
// PlateController::canDeliverOrder gates the measuring, and a carried burned piece can drive the
// same door through updateDoorState.
constexpr float kPlateReach = 2.0f;
}  // namespace

// The plate may be made after the bin, so it is looked up once both exist.
void TrashBinController::Started() {
  deliveryPlate = FindWithTag("serverPlate");
  isCloseEnoughToTrashbin = false;
  updateDoorState(false);
}

void TrashBinController::Step() {
  checkDistanceToDelivery();
}

void TrashBinController::checkDistanceToDelivery() {
  // While the flag is off, the last distance, reach and picture stay as they were.
  if (!PlateController::canDeliverOrder) return;
  GameObject* plate = deliveryPlate.get();
  myDistance = plate ? Distance(gameObject().Position(), plate->Position()) : 0;
  // Without a plate the distance is 0, which would pass as within reach, so the plate is tested
  // too.
  isCloseEnoughToTrashbin = plate && myDistance < kPlateReach;
  updateDoorState(isCloseEnoughToTrashbin);
}

void TrashBinController::updateDoorState(bool _state) {
  const size_t index = _state ? 1 : 0;
  if (gameObject().look && index < state.size()) gameObject().look->picture = state[index];
}

void TrashBinController::playSfx(const std::string& _sfx) {
  PlaySfx(gameObject(), _sfx);
}

void TrashBinController::Fields(FieldVisitor& v) {
  v.Field("deleteSfx", deleteSfx);
  v.Field("deliveryPlate", deliveryPlate);
  v.Field("state", state);
  v.Field("isCloseEnoughToTrashbin", isCloseEnoughToTrashbin);
  v.Field("myDistance", myDistance);
}

}  // namespace sp
