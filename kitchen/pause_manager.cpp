// Pause, resume and the controls of the pause and end-of-game panels.
#include "kitchen/pause_manager.h"

#include "flow/common/tap_handler.h"
#include "kitchen/main_game_controller.h"
#include "services/j_ads_bridge.h"

namespace sp {
namespace {

// Loading the scene afresh makes new objects, whose Created calls reset the level. Listener volume
// is not among the things reset there, which is why a paused game is resumed before it is
// reloaded.
void ReloadActiveScene() {
  LoadScene(ActiveSceneName());
}

}  // namespace

void PauseManager::Created() {
  soundEnabled = true;
  isPaused = false;
  // The last level may have been left with time stopped by a pause or an offer panel, and the new
  // one has to run.
  SetTimeScale(1);
  showPausePlane(false);
}

// Customers would lose patience behind another window. An ended game, or
// one whose offer panel already stopped the clock, is left as it is.
void PauseManager::FocusChanged(bool focused) {
  if (!focused && currentPage == Page::PLAY && !MainGameController::gameIsFinished) PauseGame();
}

void PauseManager::Step() {
  touchManager();
  if (KeyDown(Key::P) || KeyUp(Key::Escape)) togglePause();
  if (KeyDown(Key::R)) restart();
}

// Like "Btn-Restart": a pause is ended first, so the new game has its sound.
void PauseManager::restart() {
  if (currentPage == Page::PAUSE) UnPauseGame();
  ReloadActiveScene();
}

void PauseManager::touchManager() {
  if (ObjectRef hit = TapHandler::TappedControl()) act(hit->name);
}

void PauseManager::act(std::string_view control) {
  // Empty when no controller is alive; the offer buttons below then do nothing, while the scene
  // buttons still work.
  MainGameController* game = MainGameController::_instance.get();
  if (control == "PauseBtn") {
    if (!MainGameController::gameIsFinished) togglePause();
  } else if (control == "Btn-Resume") {
    togglePause();
  } else if (control == "Btn-Restart") {
    // Brings back the sound and hides the pause ads before the scene is left.
    UnPauseGame();
    ReloadActiveScene();
  } else if (control == "Btn-Menu") {
    UnPauseGame();
    LoadScene("Menu-qz");
  } else if (control == "ContinueGame") {
    Log("contnue Game");
    if (game) game->ContinueGame();
  } else if (control == "CloseBtnCon" || control == "CloseBtnAd") {
    if (game) game->CloseAtAd();
  } else if (control == "adLives") {
    Log("ad lives Game");
    if (game) game->AdLives();
  } else if (control == "End-Restart") {
    ReloadActiveScene();
  } else if (control == "End-Next") {
    LoadScene("LevelSelection-qz");
  } else if (control == "End-Menu") {
    LoadScene("Menu-qz");
  }
}

void PauseManager::togglePause() {
  if (currentPage == Page::PAUSE)
    UnPauseGame();
  else
    PauseGame();
}

void PauseManager::PauseGame() {
  Log("Game in Paused...");
  isPaused = true;
  // Must be read before the scale is set to 0, or resuming would leave the game stopped. If an
  // offer panel had already stopped time, 0 is saved and restored, so the offer still holds the
  // game.
  savedTimeScale = TimeScale();
  SetTimeScale(0);
  JAdsBridge::ShowAdAt("paused", {0.f, 0.f});
  SetListenerVolume(0);
  showPausePlane(true);
  currentPage = Page::PAUSE;
  JAdsBridge::ShowExitPage2();
}

void PauseManager::UnPauseGame() {
  Log("Unpause");
  JAdsBridge::HideAll();
  isPaused = false;
  SetTimeScale(savedTimeScale);
  SetListenerVolume(1);
  showPausePlane(false);
  currentPage = Page::PLAY;
}

void PauseManager::showPausePlane(bool shown) {
  if (GameObject* plane = pausePlane.get()) plane->SetActive(shown);
}

void PauseManager::Fields(FieldVisitor& v) {
  v.Field("savedTimeScale", savedTimeScale);
  v.Field("pausePlane", pausePlane);
  // The page is passed as an int and read back: 1 is PAUSE and any other number becomes PLAY.
  // Setting it changes only the field, not the time scale, the volume or the panel.
  int page = static_cast<int>(currentPage);
  v.Field("currentPage", page);
  currentPage = page == 1 ? Page::PAUSE : Page::PLAY;
}

void PauseManager::RegisterClassState() {
  soundEnabled = true;  // a fresh run
  isPaused = false;
  RegisterStatics(kClassName, [](FieldVisitor& v) {
    v.Field("soundEnabled", PauseManager::soundEnabled);
    v.Field("isPaused", PauseManager::isPaused);
  });
}

}  // namespace sp
