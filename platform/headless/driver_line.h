// DriverLine: the driver's line grammar, one for the headless driver and the
// window's script player. A line is a command word and the rest; '#' starts
// a comment where it starts a word, except where it names an object ("#12").
// The commands that steer input and time are read here into values, so both
// backends play them alike; every other command is the headless driver's.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/parse_number.h"
#include "engine/runtime.h"

namespace sp {

struct DriverLine {
  static constexpr double kFrameSeconds = 1.0 / 50;  // one driver frame

  std::string command;  // the first word; empty for a blank or comment-only line
  std::string rest;     // what follows it, trimmed

  // An input or time command read into values.
  struct Input {
    enum class Kind { Frames, Down, Move, Up, Tap, Key, Focus, Quit };
    Kind kind = Kind::Frames;
    long frames = 0;  // Frames: "step S" in frames, or "frames N"
    Vec2 at;          // Down, Move, Tap: screen pixels
    Key key = Key::Escape;
    bool on = false;  // Key: pressed; Focus: gained
  };

  static DriverLine Split(const std::string& line);
  // Empty when the line is UTF-8 text; else why not, with its bytes escaped.
  static std::string TextError(const std::string& line);

  // One of step, frames, down, move, up, tap, key, focus and quit.
  bool IsInput() const;
  // Its values; nothing, with `error` saying why, when its words do not read.
  std::optional<Input> ReadInput(std::string& error) const;

  // The first word of `text` and the rest, which keeps its inner spaces.
  static std::pair<std::string, std::string> FirstWord(const std::string& text);
  // The whole text as a number (ParseNumber's forms); a floating-point one is finite.
  template <class T>
  static bool Number(const std::string& text, T& out) {
    return ParseNumber(text, out);
  }
  // "#12": the object with that id; empty for none or another text.
  static ObjectRef ObjectById(const std::string& text);
};

}  // namespace sp
