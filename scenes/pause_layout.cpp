// The game screen's pause panel and its PauseManager; the pause button
// "PauseBtn" is part of the game screen's own head-up display.
#include "kitchen/pause_manager.h"
#include "scenes/screen_parts.h"
#include "scenes/screens.h"

namespace sp {
namespace {

// In front of the kitchen and of the end-of-game panels, so the paused game
// behind it takes no taps.
constexpr float kPauseZ = -6;

ObjectRef AddPausePlane() {
  ObjectRef plane = AddPanel("PausePlane", {0, 0, kPauseZ}, {kScreenWidth, kScreenHeight}, false);
  // A plain dim over the whole screen: no picture stretched to its size.
  plane->look->picture.clear();
  plane->look->color = {0, 0, 0, 0.6f};
  plane->overlay = Overlay{};  // the keys stay the pause manager's
  AddText("PausedTitle", "Paused", {0, 2.6f, kOnPanelZ}, 1, plane);
  AddButton("Btn-Resume", "button_resume", {0, 0.8f, kOnPanelZ}, {4.4f, 1.2f}, "Resume", plane);
  AddButton("Btn-Restart", "button_restart", {0, -0.8f, kOnPanelZ}, {4.4f, 1.2f}, "Restart", plane);
  AddButton("Btn-Menu", "button_menu", {0, -2.4f, kOnPanelZ}, {4.4f, 1.2f}, "Menu", plane);
  return plane;
}

}  // namespace

void AddPauseControls() {
  auto pause = std::make_unique<PauseManager>();
  pause->pausePlane = AddPausePlane();
  AddController("PauseManager")->Attach(std::move(pause));
}

}  // namespace sp
