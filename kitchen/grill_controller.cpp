// Grill.
#include "kitchen/grill_controller.h"

#include "flow/common/play_sfx.h"

namespace sp {

namespace {
enum StatusLook : size_t { kIdle = 0, kReady = 1, kBurned = 2 };
}  // namespace

void GrillController::Created() {
  showStatus(kIdle);
}

// While cooking the light stays idle; it turns to ready once the piece is
// cooked and to burned once it has burned.
void GrillController::Step() {
  if (isWarm)
    showStatus(kReady);
  else if (isOverburned)
    showStatus(kBurned);
  else
    showStatus(kIdle);
}

void GrillController::showStatus(size_t look) {
  GameObject* light = lightGO.get();
  if (light && light->look && look < statusMat.size()) light->look->index = statusMat[look];
}

void GrillController::playSfx(const std::string& _sfx) {
  PlaySfx(gameObject(), _sfx);
}

void GrillController::Fields(FieldVisitor& v) {
  v.Field("isOn", isOn);
  v.Field("isEmpty", isEmpty);
  v.Field("isWarm", isWarm);
  v.Field("isOverburned", isOverburned);
  v.Field("frySfx", frySfx);
  v.Field("readySfx", readySfx);
  v.Field("overburnSfx", overburnSfx);
  v.Field("lightGO", lightGO);
  v.Field("statusMat", statusMat);
}

void GrillController::RegisterClassState() {
  RegisterStatics(kClassName, [](FieldVisitor& v) {
    v.Field("grillTimer", grillTimer);
    v.Field("grillKeepWarmTimer", grillKeepWarmTimer);
  });
}

}  // namespace sp
