// The main menu: money label, menu ads and the three choices.
#include "flow/menu_controller.h"

#include "flow/common/play_sfx.h"
#include "flow/common/press_animation.h"
#include "flow/common/tap_handler.h"
#include "services/game_data.h"
#include "services/j_ads_bridge.h"

namespace sp {
namespace {

constexpr double kLeaveDelay = 1;  // seconds between a tap and the scene change

}  // namespace

void MenuController::Created() {
  SetTimeScale(1);  // a pause left over from the game scene ends here
  if (GameObject* label = playerMoney.get(); label && label->label)
    label->label->text = "Coins: $" + std::to_string(Prefs().GetInt(GameData::kPlayerMoney, 0));
}

void MenuController::Started() {
  JAdsBridge::ShowAdvanceAd();
  JAdsBridge::HideBanner();
}

void MenuController::Step() {
  if (canTap && !sceneRequested) StartRoutine(tapManager());
}

Routine MenuController::tapManager() {
  hitInfo = TapHandler::TappedControl();
  GameObject* hit = hitInfo.get();
  if (!hit) co_return;
  if (hit->name == "Button-01")
    StartRoutine(choose(hitInfo, GameData::kFreeplay, "Game-qz"));
  else if (hit->name == "Button-02")
    StartRoutine(choose(hitInfo, GameData::kCareer, "LevelSelection-qz"));
  else if (hit->name == "Button-03")
    StartRoutine(choose(hitInfo, nullptr, "Shop-qz"));
}

// `gameMode` null leaves the stored mode alone.
Routine MenuController::choose(ObjectRef button, const char* gameMode, const char* scene) {
  sceneRequested = true;
  playSfx(tapSfx);
  if (gameMode) Prefs().SetText(GameData::kGameMode, gameMode);
  StartRoutine(animateButton(button));
  co_await WaitSeconds{kLeaveDelay};
  LoadScene(scene);
}

Routine MenuController::animateButton(ObjectRef _btn) {
  return PressAnimation::Play(_btn, buttonAnimationSpeed, &canTap);
}

void MenuController::playSfx(const std::string& _clip) {
  PlaySfx(gameObject(), _clip);
}

void MenuController::Fields(FieldVisitor& v) {
  v.Field("buttonAnimationSpeed", buttonAnimationSpeed);
  v.Field("canTap", canTap);
  v.Field("tapSfx", tapSfx);
  v.Field("playerMoney", playerMoney);
  v.Field("hitInfo", hitInfo);
  v.Field("sceneRequested", sceneRequested);
}

}  // namespace sp
