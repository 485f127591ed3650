// Driver commands, each one line; see the README for the list.
#include "platform/headless/driver.h"

#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/date_time.h"
#include "engine/runtime.h"
#include "engine/world_access.h"

namespace sp {
namespace {

using Kind = DriverLine::Input::Kind;

}  // namespace

Driver::Driver(std::ostream& out, std::string startScene)
    : out_(out), startScene_(std::move(startScene)) {}

int Driver::Run(std::istream& in) {
  std::string line;
  int number = 0;
  while (!quit_ && std::getline(in, line)) {
    ++number;
    // A recording that ends inside a line was cut off: its last line may be
    // any prefix of what was written, so it is not run.
    if (strict_ && in.eof()) {
      Fail("the recording is cut off in the middle of this line; replay stops here", number);
      break;
    }
    if (!Execute(line, number)) break;
  }
  out_.flush();
  return hadError_ ? 1 : 0;
}

void Driver::Fail(const std::string& error, int lineNumber) {
  hadError_ = true;
  // Every error text is UTF-8 (a line that is not was refused first); should
  // one not be, it is still written, never thrown.
  out_ << nlohmann::json{{"error", error}, {"line", lineNumber}}.dump(
              -1, ' ', false, nlohmann::json::error_handler_t::replace)
       << '\n';
  if (strict_) quit_ = true;
}

bool Driver::Execute(const std::string& rawLine, int lineNumber) {
  if (const std::string notText = DriverLine::TextError(rawLine); !notText.empty()) {
    Fail(strict_ ? notText + "; replay stops here" : notText, lineNumber);
    return !quit_;
  }
  const DriverLine line = DriverLine::Split(rawLine);
  if (line.command.empty()) return true;
  const std::string error = Dispatch(line);
  if (!error.empty()) Fail(strict_ ? error + "; replay stops here" : error, lineNumber);
  if (QuitRequested()) quit_ = true;
  return !quit_;
}

void Driver::Frames(long count) {
  for (long i = 0; i < count && !QuitRequested(); ++i) RunFrame(kFrameSeconds);
}

std::string Driver::Dispatch(const DriverLine& line) {
  const std::string& command = line.command;
  const std::string& rest = line.rest;
  if (line.IsInput()) return Play(line);
  if (command == "recording") return Recording(rest);
  if (command == "dump") {
    out_ << DumpWorld() << std::endl;  // a program on the other end of a pipe waits for it
    return "";
  }
  if (command == "pref") return Pref(rest);
  if (command == "set") return Set(rest);
  if (command == "seed") {
    uint64_t seed;
    if (!DriverLine::Number(rest, seed)) return "seed needs a whole number, got \"" + rest + "\"";
    SeedRandom(seed);
    return "";
  }
  if (command == "os") {
    SetOsText(rest);
    return "";
  }
  if (command == "server") {
    if (rest.rfind("http://", 0) != 0 && rest.rfind("https://", 0) != 0)
      return "server needs an http:// or https:// address, got \"" + rest + "\"";
    SetServerOverride(rest);
    return "";
  }
  if (command == "now") {
    auto when = ParseDateTime(rest);
    if (!when) return "now needs YYYY-MM-DD HH:MM:SS, got \"" + rest + "\"";
    SetWallClock(*when);
    return "";
  }
  if (command == "screen") {
    auto [w, h] = DriverLine::FirstWord(rest);
    int width, height;
    const auto side = [](int n) { return n >= kMinScreenSide && n <= kMaxScreenSide; };
    if (!DriverLine::Number(w, width) || !DriverLine::Number(h, height) || !side(width) ||
        !side(height))
      return "screen needs W H from 16 to 8192 pixels, got \"" + rest + "\"";
    FeedScreenSize(width, height);
    return "";
  }
  if (command == "start") {
    if (!SceneExists(startScene_)) return "no start-up scene \"" + startScene_ + "\"";
    LoadSceneNow(startScene_);
    return "";
  }
  if (command == "load") {
    if (!SceneExists(rest)) return "no scene \"" + rest + "\"";
    LoadSceneNow(rest);
    return "";
  }
  // Extensions register one word ("shot") or two ("sdk atlas"); two words win.
  const size_t space = rest.find(' ');
  const std::string second = rest.substr(0, space);
  const std::string afterSecond = space == std::string::npos ? "" : rest.substr(space + 1);
  if (auto handler = DriverCommand(command + " " + second)) return handler(afterSecond);
  if (auto handler = DriverCommand(command)) return handler(rest);
  return "unknown command \"" + command + "\"";
}

// Input and time, fed to the runtime as the window feeds its events.
std::string Driver::Play(const DriverLine& line) {
  std::string error;
  const std::optional<DriverLine::Input> input = line.ReadInput(error);
  if (!input) return error;
  switch (input->kind) {
    case Kind::Frames:
      Frames(input->frames);
      break;
    case Kind::Down:
      FeedPointerDown(input->at);
      break;
    case Kind::Move:
      FeedPointerMove(input->at);
      break;
    case Kind::Up:
      FeedPointerUp();
      break;
    case Kind::Tap:
      FeedPointerDown(input->at);
      Frames(1);
      FeedPointerUp();
      Frames(1);
      break;
    case Kind::Key:
      FeedKey(input->key, input->on);
      break;
    case Kind::Focus:
      FeedFocus(input->on);
      break;
    case Kind::Quit:
      quit_ = true;
      break;
  }
  return "";
}

// "recording N" heads a recorded session: from here on the first bad line
// ends the replay, since every later line depends on the ones before it.
std::string Driver::Recording(const std::string& rest) {
  int format;
  if (!DriverLine::Number(rest, format) || format < 1)
    return "recording needs a format number, got \"" + rest + "\"";
  strict_ = true;
  if (format > kRecordingFormat)
    return "this recording has format " + std::to_string(format) +
           ", made by a newer sandpiper; this one reads format " + std::to_string(kRecordingFormat);
  return "";
}

std::string Driver::Pref(const std::string& rest) {
  auto [verb, args] = DriverLine::FirstWord(rest);
  auto [key, more] = DriverLine::FirstWord(args);
  if (key.empty()) return "pref needs a key";
  if (verb == "del") {
    Prefs().DeleteKey(key);
    return "";
  }
  if (verb != "set") return "pref needs set or del, got \"" + verb + "\"";
  auto [type, value] = DriverLine::FirstWord(more);
  if (type == "int") {
    int32_t n;
    if (!DriverLine::Number(value, n)) return "pref set " + key + " int needs a 32-bit integer";
    Prefs().SetInt(key, n);
    return "";
  }
  if (type == "text") {
    Prefs().SetText(key, value);
    return "";
  }
  return "pref set needs int or text, got \"" + type + "\"";
}

std::string Driver::Set(const std::string& rest) {
  auto [first, more] = DriverLine::FirstWord(rest);
  if (!first.empty() && first[0] == '#') {
    ObjectRef r = DriverLine::ObjectById(first);
    if (!r) return "no object " + first;
    auto [field, value] = DriverLine::FirstWord(more);
    return SetComponentField(r, field, value);
  }
  return SetStaticField(first, more);
}

}  // namespace sp
