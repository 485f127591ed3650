// Writes a window session as a driver script that a headless run replays to
// the same state: the format line, seed, wall clock, screen, server and
// system text, the starting preferences, then every input on the frame it
// was fed. The window runs fixed frames while recording, so frame counts
// are the whole timeline.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/engine.h"

namespace sp {

class SessionRecorder {
 public:
  // False, with `error` saying why, when the file cannot be written.
  bool Open(const std::string& path, std::string* error);
  // The runtime is up, the start scene not yet loaded.
  void Begin(uint64_t seed);
  // The last frame has run: the frames since the last input, the window's
  // own final state as a comment, and a dump for the replay to answer.
  void Finish();

 private:
  void Line(const std::string& text);
  void OnInput(const InputEvent& event);
  void WritePrefs();
  void LeftOut(const std::string& key);

  std::ofstream out_;
  uint64_t frame_ = 0;  // the frame the last written line belongs to
};

}  // namespace sp
