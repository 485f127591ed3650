// PauseManager: pauses and resumes the game in "Game-qz" and handles every
// control of the pause panel and of the end-of-game panels.
#pragma once

#include <string_view>

#include "engine/engine.h"

namespace sp {

class PauseManager : public ComponentOf<PauseManager> {
 public:
  static constexpr const char* kClassName = "PauseManager";

  enum class Page { PLAY = 0, PAUSE = 1 };

  static inline bool soundEnabled = true;  // not read by the pause logic
  static inline bool isPaused = false;     // true while the game is paused
  float savedTimeScale = 0;                // time scale in force when the pause began
  ObjectRef pausePlane;                    // optional: resume, restart and menu controls
  Page currentPage = Page::PLAY;

  void Created() override;
  void Step() override;
  void FocusChanged(bool focused) override;  // a level left behind another window pauses
  void Fields(FieldVisitor& v) override;
  static void RegisterClassState();  // soundEnabled and isPaused in the dump

  void touchManager();
  void PauseGame();
  void UnPauseGame();

 private:
  void act(std::string_view control);
  void togglePause();
  void restart();  // the "r" key
  void showPausePlane(bool shown);
};

}  // namespace sp
