// Driver commands steering the window: one batch of lines before each frame.
// Pointer, key, focus and quit lines become SDL events, so they travel the
// window's own input path; "step S" and "frames N" let that many frames run;
// every other line (dump, shot, load, pref, set...) and every line these
// cannot read go to the driver's own handling; when that says to stop, the
// window quits.
#pragma once

#include <SDL.h>

#include <functional>
#include <istream>
#include <string>

#include "engine/types.h"

namespace sp {

class WindowScript {
 public:
  static constexpr int kFramesPerSecond = 50;  // "step S" runs S * 50 frames

  // False when the script is to stop.
  using LineHandler = std::function<bool(const std::string& line, int number)>;
  // Maps a game screen point to window coordinates.
  using ToWindow = std::function<SDL_Point(Vec2)>;

  WindowScript(std::istream& in, LineHandler driver);

  // Before a frame: pushes the events and runs the lines due now, up to the
  // next wait or the end of the script.
  void BeforeFrame(const ToWindow& toWindow);
  bool Finished() const { return finished_; }

 private:
  // True when the line was handled here; false sends it to the driver.
  bool Run(const std::string& line, const ToWindow& toWindow);
  bool Pointer(const std::string& command, const std::string& rest, const ToWindow& toWindow);
  void PushMouse(Uint32 type, SDL_Point at);
  void Quit();

  std::istream& in_;
  LineHandler driver_;
  int number_ = 0;
  long waitFrames_ = 0;
  bool releaseTap_ = false;  // a "tap" lets go on the next frame
  SDL_Point pointer_{0, 0};
  bool finished_ = false;
};

}  // namespace sp
