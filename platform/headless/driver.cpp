// Driver commands, each one line; see the README for the list.
#include "platform/headless/driver.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/date_time.h"
#include "engine/runtime.h"
#include "engine/world_access.h"

namespace sp {
namespace {

// Splits off the first word; the rest keeps its inner spaces.
std::pair<std::string, std::string> Word(const std::string& text) {
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return {"", ""};
  const size_t end = text.find_first_of(" \t", start);
  if (end == std::string::npos) return {text.substr(start), ""};
  const size_t rest = text.find_first_not_of(" \t", end);
  return {text.substr(start, end - start), rest == std::string::npos ? "" : text.substr(rest)};
}

std::string Trim(const std::string& text) {
  const size_t a = text.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = text.find_last_not_of(" \t\r");
  return text.substr(a, b - a + 1);
}

template <class T>
bool Number(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  if constexpr (std::is_floating_point_v<T>)
    return ec == std::errc() && p == end && std::isfinite(out);
  else
    return ec == std::errc() && p == end;
}

ObjectRef ObjectById(const std::string& text) {
  uint64_t id;
  if (text.size() < 2 || text[0] != '#' || !Number(text.substr(1), id)) return {};
  for (ObjectRef r : AllObjects())
    if (r->id() == id) return r;
  return {};
}

bool ParseKey(const std::string& text, Key& key) {
  if (text == "Escape")
    key = Key::Escape;
  else if (text == "p")
    key = Key::P;
  else if (text == "r")
    key = Key::R;
  else
    return false;
  return true;
}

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
  out_ << nlohmann::json{{"error", error}, {"line", lineNumber}}.dump() << '\n';
  if (strict_) quit_ = true;
}

bool Driver::Execute(const std::string& rawLine, int lineNumber) {
  std::string line = rawLine;
  // '#' starts a comment, except where it names an object: "#12".
  for (size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1)) {
    const bool startsWord = at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t';
    const bool namesObject =
        at + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[at + 1]));
    if (startsWord && !namesObject) {
      line.erase(at);
      break;
    }
  }
  line = Trim(line);
  if (line.empty()) return true;
  auto [command, rest] = Word(line);
  const std::string error = Dispatch(command, rest);
  if (!error.empty()) Fail(strict_ ? error + "; replay stops here" : error, lineNumber);
  if (QuitRequested()) quit_ = true;
  return !quit_;
}

void Driver::Frames(long count) {
  for (long i = 0; i < count && !QuitRequested(); ++i) RunFrame(kFrameSeconds);
}

std::string Driver::Dispatch(const std::string& command, const std::string& rest) {
  if (command == "recording") return Recording(rest);
  if (command == "dump") {
    out_ << DumpWorld() << '\n';
    return "";
  }
  if (command == "step") {
    double seconds;
    if (!Number(rest, seconds) || seconds < 0)
      return "step needs seconds >= 0, got \"" + rest + "\"";
    Frames(std::lround(seconds / kFrameSeconds));
    return "";
  }
  if (command == "frames") {
    long n;
    if (!Number(rest, n) || n < 0) return "frames needs a count >= 0, got \"" + rest + "\"";
    Frames(n);
    return "";
  }
  if (command == "down" || command == "move" || command == "up") return Pointer(command, rest);
  if (command == "tap") return Tap(rest);
  if (command == "key") {
    auto [updown, name] = Word(rest);
    Key key;
    if ((updown != "down" && updown != "up") || !ParseKey(name, key))
      return "key needs down|up and Escape|p|r, got \"" + rest + "\"";
    FeedKey(key, updown == "down");
    return "";
  }
  if (command == "focus") {
    if (rest != "gained" && rest != "lost") return "focus needs gained or lost";
    FeedFocus(rest == "gained");
    return "";
  }
  if (command == "pref") return Pref(rest);
  if (command == "set") return Set(rest);
  if (command == "seed") {
    uint64_t seed;
    if (!Number(rest, seed)) return "seed needs a whole number, got \"" + rest + "\"";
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
    auto [w, h] = Word(rest);
    int width, height;
    if (!Number(w, width) || !Number(h, height) || width <= 0 || height <= 0)
      return "screen needs W H in pixels, got \"" + rest + "\"";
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
  if (command == "quit") {
    quit_ = true;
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

std::string Driver::Pointer(const std::string& command, const std::string& rest) {
  if (command == "up") {
    if (!rest.empty()) return "up takes no arguments";
    FeedPointerUp();
    return "";
  }
  Vec2 at;
  const bool named = !rest.empty() && std::isalpha(static_cast<unsigned char>(rest[0]));
  if (!rest.empty() && (rest[0] == '#' || named)) {
    ObjectRef r = named ? FindByName(rest) : ObjectById(rest);
    if (!r) return "no object " + rest;
    at = ObjectScreenPosition(r);
  } else {
    auto [xs, ys] = Word(rest);
    if (!Number(xs, at.x) || !Number(ys, at.y))
      return command + " needs X Y, #ID or NAME, got \"" + rest + "\"";
  }
  if (command == "down")
    FeedPointerDown(at);
  else
    FeedPointerMove(at);
  return "";
}

// "recording N" heads a recorded session: from here on the first bad line
// ends the replay, since every later line depends on the ones before it.
std::string Driver::Recording(const std::string& rest) {
  int format;
  if (!Number(rest, format) || format < 1)
    return "recording needs a format number, got \"" + rest + "\"";
  strict_ = true;
  if (format > kRecordingFormat)
    return "this recording has format " + std::to_string(format) +
           ", made by a newer sandpiper; this one reads format " + std::to_string(kRecordingFormat);
  return "";
}

std::string Driver::Tap(const std::string& target) {
  ObjectRef r = !target.empty() && target[0] == '#' ? ObjectById(target) : FindByName(target);
  if (!r) return "no object " + target;
  FeedPointerDown(ObjectScreenPosition(r));
  Frames(1);
  FeedPointerUp();
  Frames(1);
  return "";
}

std::string Driver::Pref(const std::string& rest) {
  auto [verb, args] = Word(rest);
  auto [key, more] = Word(args);
  if (key.empty()) return "pref needs a key";
  if (verb == "del") {
    Prefs().DeleteKey(key);
    return "";
  }
  if (verb != "set") return "pref needs set or del, got \"" + verb + "\"";
  auto [type, value] = Word(more);
  if (type == "int") {
    int32_t n;
    if (!Number(value, n)) return "pref set " + key + " int needs a 32-bit integer";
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
  auto [first, more] = Word(rest);
  if (!first.empty() && first[0] == '#') {
    ObjectRef r = ObjectById(first);
    if (!r) return "no object " + first;
    auto [field, value] = Word(more);
    return SetComponentField(r, field, value);
  }
  return SetStaticField(first, more);
}

}  // namespace sp
