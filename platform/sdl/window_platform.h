// What the window does differently on the desktop and in a browser tab. Each
// build takes one implementation: desktop_window_platform.cpp or
// browser_window_platform.cpp.
#pragma once

#include <functional>
#include <string>

namespace sp {

// Why no window can open here, or "" when one can.
std::string MissingDisplay();

// Hints before the window opens: how it draws and takes keys.
void PrepareWindow();

struct MainLoop {
  std::function<bool()> frame;           // one frame; false ends the loop
  std::function<double()> frameSeconds;  // how long a frame should last
  std::function<void(double)> idle;      // spends up to that many seconds left of a frame
  std::function<void()> done;            // once, after the last frame
};

// Runs the frames. The desktop loops here, idling through what is left of
// each frame, and returns after `done`. The browser hands the frames to the page's
// animation callback and never returns: the caller's stack stays as it is
// while the page runs, and the program ends after `done`.
void RunMainLoop(MainLoop loop);

// Whether opening the sound device is worth a try (the desktop looks for a
// sound server or card first, since ALSA complains on the terminal without one).
bool SoundDeviceLikely();

// Hands an address to the world outside the game; false when it is refused or
// cannot be handed on (logged).
bool OpenUrlOutside(const std::string& url);

// Shows a due notification through the system's own service; the callable
// answers false when there is none and the game shows it itself.
using SystemNotifier = std::function<bool(const std::string& title, const std::string& body)>;
SystemNotifier MakeSystemNotifier(const std::string& appName);

}  // namespace sp
