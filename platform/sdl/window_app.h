// The desktop window backend: SDL2 window, mouse as the touch pointer, keys,
// focus, and drawing of the runtime's objects.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string>

#include "engine/runtime.h"
#include "platform/prefs/pref_store.h"

namespace sp {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  uint64_t seed = 1;
  PrefStore* prefs = nullptr;  // not owned
  std::string server;
  std::string startScene;
  std::string appVersion;
  std::string startNote;    // a warning for the log once the runtime is up
  std::string startNotice;  // told to the player once the window shows (TellPlayer)
  // Every log line of the run; without one, each goes to standard error.
  std::function<void(const std::string& line, LogLevel level)> logListener;
  std::function<void()> registerContent;
  // A recorded session: every frame is 1/50 s of game time (paced to real
  // time) and web replies land on the next frame, as in a headless run.
  bool fixedFrames = false;
  std::function<void()> afterStart;   // the runtime is up, the start scene not yet loaded
  std::function<void()> beforeClose;  // the last frame has run
  // Driver commands played in the window (see WindowScript), with the
  // driver's handling of the lines that are not window input.
  std::istream* script = nullptr;
  std::function<bool(const std::string& line, int number)> scriptDriver;  // false: stop
};

// Runs until the window closes or the game quits. Exit status: 0, or 1 when
// no display is available.
int RunWindow(const WindowOptions& options);

}  // namespace sp
