// Comments, words, numbers and the input and time commands of a driver line.
#include "platform/headless/driver_line.h"

#include <cctype>
#include <cmath>
#include <cstdint>

#include "engine/world_access.h"

namespace sp {
namespace {

using Input = DriverLine::Input;
using Kind = DriverLine::Input::Kind;

// Turns one line of text into a command word with its rest and, for the input and time commands,
// into an Input value. Driver first has TextError refuse text that is not UTF-8, then calls Split,
// and hands lines that pass IsInput to ReadInput. ReadInput picks a reader from the ReaderOf
// table; a reader answers with a value, or with nothing and a reason in `error`. No state is kept
// between lines, but "#ID" and names are looked up among the objects that exist at that moment, so
// reading and playing must alternate line by line.
std::string Trim(const std::string& text) {
  const size_t a = text.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = text.find_last_not_of(" \t\r");
  return text.substr(a, b - a + 1);
}

// Matches the exact spelling, so "P" is refused; `key` is left unset on false.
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

// Sets the reason and yields the empty result together, so a reader can refuse in one return
// statement.
std::optional<Input> Fail(std::string& error, std::string why) {
  error = std::move(why);
  return std::nullopt;
}

// One line waits a day of game time at most.
constexpr double kMaxStepSeconds = 24 * 60 * 60;
// The 50 matches DriverLine::kFrameSeconds, and the error text in ReadWait spells out the product,
// so a change to one needs the others.
constexpr long kMaxFrames = 24 * 60 * 60 * 50;
// Screen points as far off the screen as a finger can be, and no farther.
constexpr float kMaxPointer = 1e6f;

std::optional<Input> ReadWait(const DriverLine& line, std::string& error) {
  if (line.command == "step") {
    double seconds;
    if (!DriverLine::Number(line.rest, seconds) || seconds < 0 || seconds > kMaxStepSeconds)
      return Fail(error, "step needs seconds from 0 to 86400 (a day), got \"" + line.rest + "\"");
    // Rounds to the nearest frame, so a quotient a hair under a whole number does not lose one:
    // 0.5 s gives 25 frames, 0.005 s gives 0.
    return Input{.frames = std::lround(seconds / DriverLine::kFrameSeconds)};
  }
  long n;
  if (!DriverLine::Number(line.rest, n) || n < 0 || n > kMaxFrames)
    return Fail(error, "frames needs a count from 0 to 4320000 (a day), got \"" + line.rest + "\"");
  return Input{.frames = n};
}

// The first shown object of that name, else the first of any: several
// pages share a control's name, and only the one in front can be pressed.
ObjectRef ByName(const std::string& name) {
  ObjectRef first;
  for (ObjectRef o : AllObjects()) {
    if (o->name != name) continue;
    if (o->ActiveInHierarchy()) return o;
    if (!first) first = o;
  }
  return first;
}

// "down|move X Y", "down|move #ID|NAME", "tap #ID|NAME" and "up".
std::optional<Input> ReadPointer(const DriverLine& line, std::string& error) {
  const std::string& rest = line.rest;
  if (line.command == "up") {
    if (!rest.empty()) return Fail(error, "up takes no arguments");
    return Input{.kind = Kind::Up};
  }
  const Kind kind = line.command == "down"   ? Kind::Down
                    : line.command == "move" ? Kind::Move
                                             : Kind::Tap;
  // A leading letter tells a name from a coordinate, which starts with a digit, sign or point. Tap
  // has no coordinate form, so its text is taken as a name whatever it starts with, unless '#'
  // leads. The cast is needed because isalpha is undefined for negative char values.
  const bool named = !rest.empty() && std::isalpha(static_cast<unsigned char>(rest[0]));
  if (kind == Kind::Tap || (!rest.empty() && (rest[0] == '#' || named))) {
    const ObjectRef r =
        !rest.empty() && rest[0] == '#' ? DriverLine::ObjectById(rest) : ByName(rest);
    if (!r) return Fail(error, "no object " + rest);
    // The position is fixed here, when the line is read; an object that moves afterwards is not
    // followed.
    return Input{.kind = kind, .at = ObjectScreenPosition(r)};
  }
  Vec2 at;
  auto [xs, ys] = DriverLine::FirstWord(rest);
  // `ys` is everything after the first word, so "down 1 2 3" leaves "2 3", which is not one
  // number, and is refused.
  if (!DriverLine::Number(xs, at.x) || !DriverLine::Number(ys, at.y))
    return Fail(error, line.command + " needs X Y, #ID or NAME, got \"" + rest + "\"");
  // This relies on Number giving finite values, since a NaN would pass both comparisons.
  if (std::abs(at.x) > kMaxPointer || std::abs(at.y) > kMaxPointer)
    return Fail(error, line.command + " needs X and Y within 1000000 pixels, got \"" + rest + "\"");
  return Input{.kind = kind, .at = at};
}

std::optional<Input> ReadKey(const DriverLine& line, std::string& error) {
  auto [updown, name] = DriverLine::FirstWord(line.rest);
  Key key;
  // `name` holds all the remaining words, so "key down p r" matches no key. `key` is read below
  // only once ParseKey has set it.
  if ((updown != "down" && updown != "up") || !ParseKey(name, key))
    return Fail(error, "key needs down|up and Escape|p|r, got \"" + line.rest + "\"");
  return Input{.kind = Kind::Key, .key = key, .on = updown == "down"};
}

std::optional<Input> ReadFocus(const DriverLine& line, std::string& error) {
  if (line.rest != "gained" && line.rest != "lost")
    return Fail(error, "focus needs gained or lost");
  return Input{.kind = Kind::Focus, .on = line.rest == "gained"};
}

// The parameters are there only to fit the Reader type; words after "quit" are ignored.
std::optional<Input> ReadQuit(const DriverLine&, std::string&) {
  return Input{.kind = Kind::Quit};
}

using Reader = std::optional<Input> (*)(const DriverLine&, std::string&);

// The input and time commands, each with its reader.
Reader ReaderOf(const std::string& command) {
  // IsInput and ReadInput both go by this table, so they cannot disagree. A new command needs more
  // than a row if it shares a reader: ReadWait takes whatever is not "step" as a frame count, and
  // ReadPointer takes whatever is not up, down or move as a tap.
  static const std::pair<const char*, Reader> kCommands[] = {
      {"step", ReadWait},    {"frames", ReadWait}, {"down", ReadPointer},
      {"move", ReadPointer}, {"up", ReadPointer},  {"tap", ReadPointer},
      {"key", ReadKey},      {"focus", ReadFocus}, {"quit", ReadQuit},
  };
  for (const auto& [name, reader] : kCommands)
    if (command == name) return reader;
  return nullptr;
}

// The length of the UTF-8 sequence at `at`, 0 when none starts there: no
// overlong form, no surrogate, nothing above U+10FFFF.
size_t SequenceAt(const std::string& text, size_t at) {
  // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
  // tests below.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  // C0 and C1 could only start overlong forms, F5 and above would pass U+10FFFF, and 80 to BF only
  // continue a sequence.
  size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                  : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                 : 0;
  // Must come before the loop, which would otherwise read past the end when the text stops inside
  // a sequence.
  if (length == 0 || at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i)
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  // Some leads narrow the second byte further: E0 and F0 have a lower bound against overlong
  // forms, ED an upper one against surrogates, F4 an upper one against values over U+10FFFF. E0 9F
  // BF, for instance, would be U+07FF, which fits in two bytes.
  const unsigned char second = byte(at + 1);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
    return 0;
  return length;
}

// Printable ASCII as it is, every other byte as \xNN.
std::string Escaped(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    // The backslash is escaped too, as \x5C, so a "\x" in the result always begins an escaped
    // byte.
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      out += c;
    } else {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

}  // namespace

std::string DriverLine::TextError(const std::string& line) {
  for (size_t at = 0; at < line.size();) {
    // Steps by whole sequences, so the reported position, counted from 1, is where the bad
    // sequence starts: "ab" followed by FF reports byte 3.
    const size_t length = SequenceAt(line, at);
    if (length == 0)
      return "the line is not UTF-8 text (byte " + std::to_string(at + 1) + "): \"" +
             Escaped(line) + "\"";
    at += length;
  }
  return "";
}

DriverLine DriverLine::Split(const std::string& text) {
  std::string line = text;
  // "tap #12 # press" keeps the '#' at 4, as a digit follows it, and cuts at 8, leaving "tap" and
  // "#12". A '#' inside a word, as in "a#b", stays.
  for (size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1)) {
    const bool startsWord = at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t';
    const bool namesObject =
        at + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[at + 1]));
    if (startsWord && !namesObject) {
      line.erase(at);
      break;
    }
  }
  // Trim drops the blanks left before a cut comment and the '\r' of a CRLF line; FirstWord does
  // not count '\r' as a blank, so "lost\r" would otherwise not equal "lost".
  auto [command, rest] = FirstWord(Trim(line));
  return {.command = std::move(command), .rest = std::move(rest)};
}

bool DriverLine::IsInput() const {
  return ReaderOf(command) != nullptr;
}

std::optional<DriverLine::Input> DriverLine::ReadInput(std::string& error) const {
  const Reader reader = ReaderOf(command);
  if (!reader) return Fail(error, "\"" + command + "\" is no input command");
  return reader(*this, error);
}

// Blanks before the rest are dropped but trailing ones stay: " set  a  b " gives "set" and "a  b
// ". Calling it again on the rest peels off the next word, as Driver::Pref does.
std::pair<std::string, std::string> DriverLine::FirstWord(const std::string& text) {
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return {"", ""};
  const size_t end = text.find_first_of(" \t", start);
  if (end == std::string::npos) return {text.substr(start), ""};
  const size_t rest = text.find_first_not_of(" \t", end);
  return {text.substr(start, end - start), rest == std::string::npos ? "" : text.substr(rest)};
}

ObjectRef DriverLine::ObjectById(const std::string& text) {
  uint64_t id;
  // The whole text after '#' must be the number, so "#12 x" finds nothing.
  if (text.size() < 2 || text[0] != '#' || !Number(text.substr(1), id)) return {};
  for (ObjectRef r : AllObjects())
    if (r->id() == id) return r;
  return {};
}

}  // namespace sp
