// Driver commands steering the window: one batch of lines before each frame,
// read by the driver's own grammar (platform/headless/driver_line.h).
// Pointer, key, focus and quit lines become SDL events, so they travel the
// window's own input path; "step S" and "frames N" let that many frames run.
// Every other line (dump, shot, load, pref, set...) is played by the driver,
// which the log says, and a line that does not read is answered by the
// driver with its error; when the driver says to stop, the window quits.
#pragma once

#include <SDL.h>

#include <functional>
#include <istream>
#include <string>

#include "engine/types.h"
#include "platform/headless/driver_line.h"

namespace sp {

class WindowScript {
 public:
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
  void Play(const DriverLine::Input& input, const ToWindow& toWindow);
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
