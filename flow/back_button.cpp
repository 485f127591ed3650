// The generic back control: a press on "BackButton" leaves 0.15 s later, the
// device's back key at once.
#include "flow/back_button.h"

#include "flow/common/play_sfx.h"
#include "flow/common/tap_handler.h"

namespace sp {
namespace {

constexpr double kLeaveDelay = 0.15;  // seconds between the press and the load
constexpr float kGrowth = 0.25f;

}  // namespace

void BackButton::Step() {
  StartRoutine(tapManager());
  if (KeyDown(Key::Escape)) LoadScene(backTo);
}

Routine BackButton::tapManager() {
  hitInfo = TapHandler::PressedControl();
  if (!hitInfo || hitInfo->name != kControlName) co_return;
  playSFX(menuClickSfx);
  makeButtonBigger(hitInfo);
  co_await WaitSeconds{kLeaveDelay};
  LoadScene(backTo);
}

void BackButton::playSFX(const std::string& _sfx) {
  PlaySfx(gameObject(), _sfx);
}

void BackButton::makeButtonBigger(ObjectRef _objectHit) {
  GameObject* o = _objectHit.get();
  if (!o) return;
  const float zSign = o->localScale.z < 0 ? -1.f : 1.f;
  o->localScale.x += kGrowth;
  o->localScale.z += kGrowth * zSign;
}

void BackButton::Fields(FieldVisitor& v) {
  v.Field("backTo", backTo);
  v.Field("menuClickSfx", menuClickSfx);
  v.Field("hitInfo", hitInfo);
}

}  // namespace sp
