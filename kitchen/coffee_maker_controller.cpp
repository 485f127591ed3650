// Coffee maker.
#include "kitchen/coffee_maker_controller.h"

#include "flow/common/play_sfx.h"

namespace sp {

void CoffeeMakerController::Created() {
  // Puts the light and the pouring picture in the idle state before the first Step().
  showStatus(false);
}

void CoffeeMakerController::Step() {
  showStatus(isOn);
}

void CoffeeMakerController::showStatus(bool brewing) {
  // The look doubles as the index into statusMat. If the list has one entry, brewing leaves the
  // light as it is and still shows the pouring picture.
  const size_t look = brewing ? 1 : 0;
  GameObject* light = lightGO.get();
  if (light && light->look && look < statusMat.size()) light->look->index = statusMat[look];
  if (GameObject* pour = pourGO.get()) pour->SetActive(brewing);
}

void CoffeeMakerController::playSfx() {
  PlaySfx(gameObject(), processSfx);
}

void CoffeeMakerController::Fields(FieldVisitor& v) {
  v.Field("isOn", isOn);
  v.Field("isEmpty", isEmpty);
  v.Field("processSfx", processSfx);
  v.Field("lightGO", lightGO);
  v.Field("pourGO", pourGO);
  v.Field("statusMat", statusMat);
}

void CoffeeMakerController::RegisterClassState() {
  // The brewing time is static, so one value serves all machines.
  RegisterStatics(kClassName, [](FieldVisitor& v) { v.Field("processTimer", processTimer); });
}

}  // namespace sp
