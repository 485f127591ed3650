// What must hold for any driver script, whatever its bytes: every line is run
// or refused without an exception or an abort, every answer is one JSON line
// naming a line that was read, in order, and a line that is not UTF-8 text is
// answered with an error. The lines come from the driver's grammar with
// numbers at and past the ends of what each command can do, then mutated
// byte by byte. Shared by the fuzz target, its seeded tool run and the short
// seeded run in the unit tests.
#pragma once

#include <any>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/field_visitor.h"
#include "engine/runtime.h"
#include "platform/headless/driver.h"
#include "platform/prefs/memory_pref_store.h"
#include "scenes/game_content.h"

namespace sp::fuzz {

// Builds random driver scripts and judges the driver's answers to them. GrammarLine writes one
// command, RandomDriverLine may damage it, and RandomDriverScript joins the lines.
// DriverScriptPropertyError then sets up a runtime, runs the script line by line and checks the
// collected answers after the runtime is closed. StaticsKept brackets the run, since a script can
// change class-level state that would otherwise carry over. The random draws come from the
// generator the caller passes, so a seed names a script within one build.
template <size_t N>
const char* Pick(std::mt19937_64& random, const char* const (&words)[N]) {
  return words[std::uniform_int_distribution<size_t>(0, N - 1)(random)];
}

// Numbers a command reads, with the ends of their ranges and what lies past.
inline std::string RandomNumber(std::mt19937_64& random) {
  // Kept as text so that malformed forms such as 12abc, 1e and the empty string reach the driver
  // as written. Several entries come in pairs around a limit: 2147483647 and 2147483648 for a
  // 32-bit int, 3.4e38 and 3.5e38 for a float.
  static constexpr const char* kEdges[] = {"0",
                                           "-0",
                                           "1",
                                           "-1",
                                           "0.5",
                                           "1e20",
                                           "1e308",
                                           "-1e308",
                                           "3.4e38",
                                           "3.5e38",
                                           "1e-320",
                                           "nan",
                                           "inf",
                                           "-inf",
                                           "86400",
                                           "86400.01",
                                           "4320000",
                                           "4320001",
                                           "16",
                                           "15",
                                           "8192",
                                           "8193",
                                           "1000000",
                                           "1000001",
                                           "2147483647",
                                           "2147483648",
                                           "-2147483649",
                                           "0x10",
                                           "1,2",
                                           "",
                                           "9223372036854775808",
                                           "4294967296",
                                           "12abc",
                                           "1e"};
  // The edge list gets one draw in four; the other three give small counts, a wider range that
  // includes negatives, and fractions such as 1.250000.
  std::uniform_int_distribution<int> kind(0, 3);
  switch (kind(random)) {
    case 0:
      return Pick(random, kEdges);
    case 1:
      return std::to_string(std::uniform_int_distribution<int>(0, 50)(random));
    case 2:
      return std::to_string(std::uniform_int_distribution<int>(-100, 1400)(random));
    default:
      return std::to_string(std::uniform_real_distribution<double>(0, 2)(random));
  }
}

// A wait: short, or past what one line may wait. (A wait of a day is right
// but too long to run often.)
inline std::string RandomWait(std::mt19937_64& random) {
  static constexpr const char* kEdges[] = {"-1", "1e20", "nan",    "inf", "86400.01", "4320001",
                                           "-0", "0",    "1e-320", "",    "2,5",      "1e"};
  // One draw in four is an edge text. The rest are 0 to 3 in steps of 0.05: a draw of 37 gives
  // 1.850000.
  if (std::uniform_int_distribution<int>(0, 3)(random) == 0) return Pick(random, kEdges);
  return std::to_string(std::uniform_int_distribution<int>(0, 60)(random) / 20.0);
}

// One line of the driver's grammar, filled at random.
inline std::string GrammarLine(std::mt19937_64& random) {
  static constexpr const char* kNames[] = {
      "PauseBtn",   "ServerPlate",  "BunBottomDispenser", "PattyDispenser",
      "Grill",      "TrashBin",     "Button-01",          "Button-02",
      "Btn-Accept", "ContinueGame", "End-Menu",           "AdsPageClose",
      "ClaimDay1",  "Level-1",      "CandyJar",           "Nowhere"};
  static constexpr const char* kScenes[] = {
      "Menu-qz", "Game-qz", "LevelSelection-qz", "Shop-qz", "SignInPage", "Nowhere", ""};
  static constexpr const char* kFields[] = {"MainGameController.totalMoneyMade",
                                            "MainGameController.gameTime",
                                            "MainGameController.deliveryQueueItems",
                                            "MainGameController.availableTime",
                                            "MainGameController.inCorrectOrderCount",
                                            "TestRewardVideo.videoMaxTime",
                                            "CustomerController.customerPatience",
                                            "HeartBeatAnimationEffect.intensity",
                                            "Camera.orthographicSize",
                                            "PauseManager.savedTimeScale",
                                            "CandyController.availableCandy",
                                            "GrillController.grillTimer",
                                            "Slider.value",
                                            "TextureScroller.damper"};
  static constexpr const char* kSdk[] = {"sdk atlas fill on",
                                         "sdk atlas fill off",
                                         "sdk atlas delay ",
                                         "sdk vista ready rewardedVideo on",
                                         "sdk vista result skipped",
                                         "sdk close",
                                         "sdk skip",
                                         "sdk gs signin ok",
                                         "sdk beacon token abc",
                                         "sdk meridian REWARDAPPROVED",
                                         "sdk notifications",
                                         "sdk notifications create off",
                                         "sdk beacon fetch fault",
                                         "sdk vista supported off"};
  static constexpr const char* kPages[] = {"moregames", "exit",    "exit2", "bigad",
                                           "news",      "smallad", "hide",  "what"};
  static constexpr const char* kKeys[] = {"Escape", "p", "r", "q"};
  static constexpr const char* kModes[] = {"CAREER", "FREEPLAY", "x"};
  const auto number = [&] { return RandomNumber(random); };
  const auto id = [&] {
    return "#" + std::to_string(std::uniform_int_distribution<int>(0, 400)(random));
  };
  const auto target = [&]() -> std::string {
    return std::uniform_int_distribution<int>(0, 1)(random) ? id() : Pick(random, kNames);
  };
  // Step, tap and load own two labels, so each gets 2 draws in 26; default takes 25 alone.
  switch (std::uniform_int_distribution<int>(0, 25)(random)) {
    case 0:
    case 1:
      return "step " + RandomWait(random);
    case 2:
      return "frames " + std::to_string(std::uniform_int_distribution<int>(-2, 60)(random));
    case 3:
      return "down " + number() + " " + number();
    case 4:
      return "move " + number() + " " + number();
    case 5:
      return "up";
    case 6:
    case 7:
      return "tap " + target();
    case 8:
      return std::string("down ") + target();
    case 9:
      return std::string("key ") +
             (std::uniform_int_distribution<int>(0, 1)(random) ? "down " : "up ") +
             Pick(random, kKeys);
    case 10:
      return std::uniform_int_distribution<int>(0, 1)(random) ? "focus gained" : "focus lost";
    case 11:
      return "pref set careerAvailableTime int " + number();
    case 12:
      return "pref set gameMode text " + std::string(Pick(random, kModes));
    case 13:
      return "screen " + number() + " " + number();
    case 14:
      return "start";
    case 15:
    case 16:
      return std::string("load ") + Pick(random, kScenes);
    case 17:
      return "set " + id() + " " + Pick(random, kFields) + " " + number();
    case 18:
      return std::string("set ") + Pick(random, kFields) + " " + number();
    case 19:
      // One time in four a number is joined on. It completes the entry that ends in a space and
      // glues to the others, as in sdk close7, which spoils their last word.
      return std::string(Pick(random, kSdk)) +
             (std::uniform_int_distribution<int>(0, 3)(random) ? "" : number());
    case 20:
      return std::string("promo ") + Pick(random, kPages);
    case 21:
      return "dump";
    case 22:
      return "seed " + number();
    case 23:
      // The zero is written out, so the month stays one digit, 1 to 9: a draw of 4 gives
      // 2027-04-01.
      return "now 2027-0" + std::to_string(std::uniform_int_distribution<int>(1, 9)(random)) +
             "-01 12:00:00";
    case 24:
      return "pref del " + std::string(Pick(random, kNames));
    default:
      return "# " + number();
  }
}

// A grammar line, then maybe a few byte edits: flips, cuts, inserted bytes
// (often ones that are not UTF-8, or NUL), a word doubled.
inline std::string RandomDriverLine(std::mt19937_64& random) {
  std::string line = GrammarLine(random);
  std::uniform_int_distribution<int> edits(0, 5);
  // Draws of 0, 1 and 2 give no edit, so about half the lines stay as the grammar made them; 3, 4
  // and 5 give one, two or three edits.
  for (int n = edits(random) - 2; n > 0; --n) {
    // An earlier cut at 0 can empty the line, and size() - 1 would then wrap to a huge index.
    if (line.empty()) line = " ";
    const size_t at = std::uniform_int_distribution<size_t>(0, line.size() - 1)(random);
    const char byte = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
      case 0:
        line[at] = byte;
        break;
      case 1:
        line.insert(at, 1, byte);
        break;
      case 2:
        // Drops everything from at to the end, not one byte.
        line.erase(at);
        break;
      default:
        // Repeats the start of the line: tap x with at 4 becomes tap tap x.
        line.insert(at, line.substr(0, at));
        break;
    }
  }
  // A line ends at the newline: one inside it is two lines.
  for (char& c : line)
    if (c == '\n') c = ' ';
  return line;
}

// Line i of the loop is line i + 1 of the script, because RandomDriverLine leaves no newline
// inside a line.
inline std::string RandomDriverScript(std::mt19937_64& random, int lines) {
  std::string script;
  for (int i = 0; i < lines; ++i) script += RandomDriverLine(random) + "\n";
  return script;
}

// Copies every registered class's state out, or back in the same order.
template <bool kRestore>
class StaticsCopy final : public FieldVisitor {
 public:
  explicit StaticsCopy(std::vector<std::any>& values) : values_(values) {}
  void Field(std::string_view, bool& v) override { Copy(v); }
  void Field(std::string_view, int& v) override { Copy(v); }
  void Field(std::string_view, int64_t& v) override { Copy(v); }
  void Field(std::string_view, float& v) override { Copy(v); }
  void Field(std::string_view, double& v) override { Copy(v); }
  void Field(std::string_view, std::string& v) override { Copy(v); }
  void Field(std::string_view, Vec3& v) override { Copy(v); }
  void Field(std::string_view, Color& v) override { Copy(v); }
  void Field(std::string_view, ObjectRef& v) override { Copy(v); }
  void Field(std::string_view, std::vector<int>& v) override { Copy(v); }
  void Field(std::string_view, std::vector<float>& v) override { Copy(v); }
  void Field(std::string_view, std::vector<std::string>& v) override { Copy(v); }
  void Field(std::string_view, std::vector<ObjectRef>& v) override { Copy(v); }
  void Field(std::string_view, std::shared_ptr<const ObjectTemplate>& v) override { Copy(v); }
  void Field(std::string_view, std::vector<std::shared_ptr<const ObjectTemplate>>& v) override {
    Copy(v);
  }

 private:
  // Saving appends and restoring reads by position, so both visits must meet the same fields in
  // the same order and types. any_cast throws on another type; a shifted field of the same type
  // would get a wrong value unnoticed.
  template <class T>
  void Copy(T& v) {
    if constexpr (kRestore)
      v = std::any_cast<T>(values_[at_++]);
    else
      values_.push_back(v);
  }
  std::vector<std::any>& values_;
  size_t at_ = 0;
};

// Class-level state outlives a runtime; what a script's "set" wrote to it
// is put back, so that it reaches neither the next script nor the next test.
class StaticsKept {
 public:
  // Visits the classes registered so far, so registration must come before this object is made and
  // stay unchanged until it is destroyed.
  StaticsKept() { Visit(StaticsCopy<false>(values_)); }
  // A destructor is noexcept by default, so a failed any_cast here would end the program.
  ~StaticsKept() { Visit(StaticsCopy<true>(values_)); }

 private:
  // The lambda holds one copy object by reference across the classes, so the position runs on from
  // one class to the next.
  template <class Copy>
  static void Visit(Copy&& copy) {
    VisitStatics(
        [&](const std::string&, const std::function<void(FieldVisitor&)>& visit) { visit(copy); });
  }
  std::vector<std::any> values_;
};

// Runs the script on a fresh game, the first broken property or "".
inline std::string DriverScriptPropertyError(std::string_view script) {
  // Declared first because the runtime is given its address; both CloseRuntime calls below come
  // before it goes away.
  MemoryPrefStore prefs;
  InitRuntime({.prefs = &prefs});
  RegisterGameContent();
  std::ostringstream out;
  std::vector<int> notText;
  int read = 0;
  try {
    // Made before the driver and therefore destroyed after it, so the state is put back once the
    // driver is gone but before CloseRuntime, also when an exception leaves the block.
    const StaticsKept kept;
    Driver driver(out, kStartupScene);
    // The braces make this a variable; parentheses around std::string(script) alone would declare
    // a function.
    std::istringstream in{std::string(script)};
    for (std::string line; std::getline(in, line);) {
      ++read;
      // Noted before Execute, so a line that ends the run is still expected to get its error.
      if (!DriverLine::TextError(line).empty()) notText.push_back(read);
      if (!driver.Execute(line, read)) break;
    }
  } catch (const std::exception& e) {
    CloseRuntime();
    // The count was raised before the line ran, so it names the line that threw; 0 means the
    // driver's set-up did.
    return std::string("an exception from line ") + std::to_string(read) + ": " + e.what();
  }
  CloseRuntime();
  std::istringstream answers(out.str());
  int last = 0;
  size_t refused = 0;
  for (std::string answer; std::getline(answers, answer);) {
    // With exceptions switched off, bad JSON comes back as a discarded value, tested below.
    const nlohmann::json a = nlohmann::json::parse(answer, nullptr, false);
    if (a.is_discarded() || !a.is_object()) return "an answer that is no JSON object: " + answer;
    if (!a.contains("error")) continue;
    // An error without a line number reads as 0, which the next test refuses because last starts
    // at 0.
    const int line = a.value("line", 0);
    // Error lines must rise strictly, so a line gets at most one error and none is named that was
    // not read.
    if (line <= last || line > read) return "an error for line " + std::to_string(line);
    last = line;
    if (refused < notText.size() && notText[refused] == line) ++refused;
  }
  if (refused != notText.size())
    return "line " + std::to_string(notText[refused]) + " is not text and got no error";
  return "";
}

}  // namespace sp::fuzz
