/*
 * Turns the inputs of a running session into lines of text that the headless driver can play back.
 * Open comes first, then Begin, which writes the starting state and registers a listener; from
 * then on OnInput turns each event into a command, until Finish removes the listener and ends the
 * script. Time is kept only as "frames N" lines, counted from `frame_`, which Begin, OnInput and
 * Finish all move forward. The listener holds `this`, so the recorder must stay alive and in place
 * between Begin and Finish.
 */
#include "app/session_recorder.h"

#include <cstdio>
#include <variant>

#include "engine/date_time.h"
#include "engine/world_access.h"
#include "platform/headless/driver.h"

namespace sp {
namespace {

// Nine significant digits carry a float exactly through text.
std::string Coordinate(float v) {
  // 32 bytes are ample: nine digits with sign, point and exponent, as in "-1.17549435e-38", take
  // 15 characters.
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

const char* KeyName(Key key) {
  switch (key) {
    case Key::Escape:
      return "Escape";
    case Key::P:
      return "p";
    case Key::R:
      return "r";
  }
  return "Escape";
}

// A script line ends at a line break, drops a word that starts with '#' and
// loses spaces at its ends.
bool FitsOnALine(const std::string& text) {
  if (text.find_first_of("\r\n") != std::string::npos) return false;
  // A '#' inside a word is harmless: "a#b" fits, "a #b" does not.
  for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1))
    if (at == 0 || text[at - 1] == ' ' || text[at - 1] == '\t') return false;
  const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
  return text.empty() || (!isSpace(text.front()) && !isSpace(text.back()));
}

// A preference key must be one word, because the type and the value follow it on the same line.
// FitsOnALine adds the refusal of line breaks and of a leading '#'.
bool FitsAsAWord(const std::string& text) {
  return !text.empty() && text.find_first_of(" \t") == std::string::npos && FitsOnALine(text);
}

}  // namespace

bool SessionRecorder::Open(const std::string& path, std::string* error) {
  out_.open(path, std::ios::trunc);
  if (!out_) *error = "cannot write the recording " + path;
  return static_cast<bool>(out_);
}

void SessionRecorder::Begin(uint64_t seed) {
  // The wall clock now advances with game time, as in the replay.
  SetWallClock(WallClockNow());
  Line("recording " + std::to_string(Driver::kRecordingFormat));
  Line("# sandpiper " + AppVersion() + "; replay: sandpiper --headless --script FILE");
  Line("seed " + std::to_string(seed));
  Line("now " + FormatDateTime(WallClockNow()));
  Line("screen " + std::to_string(ScreenWidth()) + " " + std::to_string(ScreenHeight()));
  if (!ServerOverride().empty()) Line("server " + ServerOverride());
  if (FitsOnALine(OsText()) && !OsText().empty()) Line("os " + OsText());
  WritePrefs();
  Line("start");
  // Taken before the listener is set, so that the first input is counted from the frame on which
  // "start" was written.
  frame_ = FrameCount();
  SetInputListener([this](const InputEvent& event) { OnInput(event); });
}

void SessionRecorder::Finish() {
  // Removed first, so that no input can add a line after the closing dump.
  SetInputListener(nullptr);
  // With the last input on frame 100 and the end on frame 160 this writes "frames 60"; without it
  // the replay would dump its state 60 frames early.
  if (FrameCount() > frame_) Line("frames " + std::to_string(FrameCount() - frame_));
  frame_ = FrameCount();
  Line("# the window's state at the end: " + DumpWorld());
  Line("dump");
}

void SessionRecorder::WritePrefs() {
  for (const auto& [key, value] : Prefs().All()) {
    if (!FitsAsAWord(key)) {
      LeftOut(key);
      continue;
    }
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
      Line("pref set " + key + " int " + std::to_string(*number));
      continue;
    }
    // What is not an int32_t must be a string here; std::get throws for another alternative.
    const std::string& text = std::get<std::string>(value);
    if (FitsOnALine(text))
      Line("pref set " + key + " text " + text);
    else
      LeftOut(key);
  }
}

void SessionRecorder::LeftOut(const std::string& key) {
  Log("recording: the preference \"" + key +
      "\" does not fit on a script line; the replay starts without it");
  Line("# a preference is left out here: it does not fit on a script line");
}

void SessionRecorder::OnInput(const InputEvent& event) {
  // Several inputs on one frame share one "frames" line: after the first, the difference is 0 and
  // nothing is written.
  if (FrameCount() > frame_) Line("frames " + std::to_string(FrameCount() - frame_));
  frame_ = FrameCount();
  const std::string at = Coordinate(event.position.x) + " " + Coordinate(event.position.y);
  switch (event.kind) {
    case InputEvent::Kind::Down:
      return Line("down " + at);
    case InputEvent::Kind::Move:
      return Line("move " + at);
    case InputEvent::Kind::Up:
      return Line("up");
    case InputEvent::Kind::KeyDown:
      return Line(std::string("key down ") + KeyName(event.key));
    case InputEvent::Kind::KeyUp:
      return Line(std::string("key up ") + KeyName(event.key));
    case InputEvent::Kind::Focus:
      return Line(event.focused ? "focus gained" : "focus lost");
    case InputEvent::Kind::ScreenSize:
      // The new size arrives in `position` and is cut to whole pixels, the form Begin also writes.
      return Line("screen " + std::to_string(static_cast<int>(event.position.x)) + " " +
                  std::to_string(static_cast<int>(event.position.y)));
  }
}

// Each line is flushed: a recording cut short by a crash keeps all it had.
void SessionRecorder::Line(const std::string& text) {
  out_ << text << '\n';
  out_.flush();
}

}  // namespace sp
