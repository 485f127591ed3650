// Flag parsing: every flag takes its value as the next word or after "=".
#include "app/app_options.h"

#include <algorithm>
#include <charconv>

#include "engine/runtime.h"

namespace sp {

// The defaults and limits in this text are typed by hand. The defaults come from the initialisers
// in AppOptions and the limits from the checks in ParseAppOptions, so a change to either has to be
// repeated here.
const char* const kUsage =
    "usage: sandpiper [flags]\n"
    "  --headless         run without a window, reading driver commands\n"
    "  --script FILE      headless: read commands from FILE instead of stdin\n"
    "  --prefs PATH       preference store file (headless default: in memory)\n"
    "  --seed N           random seed (default 1)\n"
    "  --size WxH         screen size in pixels (default 1280x720)\n"
    "  --server URL       replace scheme and host of every server address\n"
    "  --os TEXT          the device's operating-system text (window default:\n"
    "                     this system's; headless: \"Android OS 10 / API-29\")\n"
    "  --check-config FILE  read a configuration text as the game does, report\n"
    "                     every field and default taken, and exit (0: all read)\n"
    "  --record FILE      window: write the session as a script that\n"
    "                     sandpiper --headless --script FILE replays\n"
    "  --play-script FILE window: play the driver commands of FILE, pointer\n"
    "                     and key lines as window events\n"
    "  --autoplay[=SKILL] the game plays itself (SKILL: perfect, the default,\n"
    "                     or casual); headless it plays the career level\n"
    "                     of --level N and prints its result as JSON\n"
    "  --level N          headless autoplay: the career level, 1 to 24\n"
    "  --verbose          window: print the whole debug log on the terminal, not\n"
    "                     only warnings (it always goes to the log file)\n"
    "  --ads-timeline FILE  play a session under the configuration text of FILE\n"
    "                     and print every ad decision on a timeline, then a\n"
    "                     summary; with --minutes N (default 60), --skill\n"
    "                     perfect|casual (default casual), --fill\n"
    "                     atlas=on|off,vista=on|off and --svg OUT.svg\n"
    "  --help             show this text\n"
    "  --version          show the version\n";

namespace {

// Splits at the first 'x' and then requires each number to end exactly where its part ends.
// "1280x720" gives 1280 and 720, while "1280x720x2", "x720" and "1280 x720" are refused. `w` and
// `h` may already be changed when the result is false, so a caller must not use them then.
bool ParseSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const char* a = text.data();
  auto r1 = std::from_chars(a, a + x, w);
  auto r2 = std::from_chars(a + x + 1, a + text.size(), h);
  return r1.ec == std::errc() && r1.ptr == a + x && r2.ec == std::errc() &&
         r2.ptr == a + text.size() && w >= kMinScreenSide && h >= kMinScreenSide &&
         w <= kMaxScreenSide && h <= kMaxScreenSide;
}

// All of `text` as a whole number.
template <class Number>
bool WholeNumber(const std::string& text, Number& out) {
  // std::from_chars takes no leading space or plus sign and reports a number too large for the
  // type as an error. The pointer check refuses leftovers such as "5x". A minus sign fails for the
  // unsigned seed but is read for an int, which is why --level and --minutes check their range as
  // well.
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// "atlas=on,vista=off": each network at most once, either may be left out.
bool ParseFill(const std::string& text, AppOptions& o) {
  // Items are written into `o` as they are read, so "atlas=off,other=on" has already turned atlas
  // off when it fails. The caller drops the whole of `o` on failure.
  bool atlasSeen = false, vistaSeen = false;
  size_t from = 0;
  // The comparison includes the end position so that an empty text or a trailing comma yields one
  // empty item, which is then refused. For "atlas=on" the comma position is 8, the size, and
  // `from` becomes 9, which ends the loop.
  while (from <= text.size()) {
    const size_t comma = std::min(text.find(',', from), text.size());
    const std::string item = text.substr(from, comma - from);
    const size_t eq = item.find('=');
    // Without an "=", `eq` is npos and the name is the whole item. The value stays empty and the
    // next check refuses it.
    const std::string name = item.substr(0, eq),
                      value = eq == std::string::npos ? "" : item.substr(eq + 1);
    if (value != "on" && value != "off") return false;
    // An unknown name is bound to `vistaSeen` here for a moment; the next line refuses it before
    // the flag or a fill setting is written.
    bool& seen = name == "atlas" ? atlasSeen : vistaSeen;
    if ((name != "atlas" && name != "vista") || seen) return false;
    seen = true;
    (name == "atlas" ? o.atlasFill : o.vistaFill) = value == "on";
    from = comma + 1;
  }
  // A network that was not named keeps what `o` held: true by default, or the value of an earlier
  // --fill.
  return true;
}

}  // namespace

// Works in two passes. The loop reads the words into `o` and checks each value by itself; the
// checks after it compare flags with each other, so the order of the flags on the command line
// does not matter. When a flag that takes a value is repeated, the last value wins. `error` must
// point to a string and is written only on failure.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args,
                                          std::string* error) {
  AppOptions o;
  bool session = false;  // a flag of the ads dry run was given
  auto fail = [&](std::string message) -> std::optional<AppOptions> {
    *error = std::move(message);
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i], value;
    bool hasValue = false;
    // Only a word that starts with "--" is split, and at its first "=", so a value may hold more
    // of them: "--prefs=a=b" gives the value "a=b".
    if (const size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
      hasValue = true;
    }
    // Moves `i` past the next word when it uses that word as the value. The word is taken whatever
    // it looks like, so "--script --headless" names a file called "--headless". An empty value
    // after "=" counts as given, which is why the callers test for an empty text themselves.
    auto take = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= args.size()) return false;
      value = args[++i];
      return true;
    };
    // A switch written with a value, such as "--headless=1", matches no branch and ends as an
    // unknown flag.
    auto noValue = [&] { return !hasValue; };
    if (flag == "--headless" && noValue()) {
      o.headless = true;
    } else if (flag == "--verbose" && noValue()) {
      o.verbose = true;
    } else if (flag == "--help" && noValue()) {
      o.help = true;
    } else if (flag == "--version" && noValue()) {
      o.version = true;
    } else if (flag == "--script") {
      if (!take() || value.empty()) return fail("--script needs a file name");
      o.script = value;
    } else if (flag == "--prefs") {
      if (!take() || value.empty()) return fail("--prefs needs a file path");
      o.prefsPath = value;
    } else if (flag == "--seed") {
      if (!take() || !WholeNumber(value, o.seed))
        return fail("--seed needs a whole number, got \"" + value + "\"");
    } else if (flag == "--size") {
      // The limits in the message are spelled out, while ParseSize compares with kMinScreenSide
      // and kMaxScreenSide; keep the two in step.
      if (!take() || !ParseSize(value, o.width, o.height))
        return fail("--size needs WxH between 16 and 8192, got \"" + value + "\"");
    } else if (flag == "--server") {
      if (!take() || (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0))
        return fail("--server needs an http:// or https:// address, got \"" + value + "\"");
      o.server = value;
    } else if (flag == "--play-script") {
      if (!take() || value.empty()) return fail("--play-script needs a file name");
      o.playScript = value;
    } else if (flag == "--record") {
      if (!take() || value.empty()) return fail("--record needs a file name");
      o.record = value;
    } else if (flag == "--os") {
      if (!take() || value.empty()) return fail("--os needs a text");
      o.os = value;
    } else if (flag == "--autoplay") {
      // `take` is not used because the skill is optional: it counts only after "=". In "--autoplay
      // casual" the second word is read as a flag of its own and refused.
      o.autoplay = hasValue ? value : "perfect";
      if (o.autoplay != "perfect" && o.autoplay != "casual")
        return fail("--autoplay takes perfect or casual, got \"" + value + "\"");
    } else if (flag == "--level") {
      // Since 0 is refused here, `o.level == 0` in the later checks means that the flag was not
      // given.
      if (!take() || !WholeNumber(value, o.level) || o.level < 1 || o.level > 24)
        return fail("--level needs a career level from 1 to 24, got \"" + value + "\"");
    } else if (flag == "--ads-timeline") {
      if (!take() || value.empty()) return fail("--ads-timeline needs a configuration file");
      o.adsTimeline = value;
    } else if (flag == "--minutes") {
      if (!take() || !WholeNumber(value, o.minutes) || o.minutes < 1 || o.minutes > 600)
        return fail("--minutes needs a whole number from 1 to 600, got \"" + value + "\"");
      // Noted apart from the value, because "--minutes 60" leaves `o` looking the same as no flag
      // at all.
      session = true;
    } else if (flag == "--skill") {
      if (!take() || (value != "perfect" && value != "casual"))
        return fail("--skill takes perfect or casual, got \"" + value + "\"");
      o.skill = value;
      session = true;
    } else if (flag == "--fill") {
      if (!take() || !ParseFill(value, o))
        return fail("--fill takes atlas=on|off,vista=on|off (either may be left out), got \"" +
                    value + "\"");
      session = true;
    } else if (flag == "--svg") {
      if (!take() || value.empty()) return fail("--svg needs a file name");
      o.svg = value;
      session = true;
    } else if (flag == "--check-config") {
      if (!take() || value.empty()) return fail("--check-config needs a file name");
      o.checkConfig = value;
    } else {
      // No branch has called `take` on this path, so `args[i]` is still the word as typed, with
      // its "=" part.
      return fail("unknown flag \"" + args[i] + "\" (see --help)");
    }
  }
  if (!o.script.empty() && !o.headless) return fail("--script needs --headless");
  if (!o.playScript.empty() && o.headless)
    return fail("--play-script is for the window; headless runs take --script");
  if (!o.record.empty() && o.headless)
    return fail("--record is for the window; a headless run is already a script");
  if (o.verbose && o.headless)
    return fail("--verbose is for the window; a headless run's log is in its dumps");
  // This check and the next tie the two together: a level is given exactly when the run is both
  // headless and autoplayed.
  if (o.level > 0 && (o.autoplay.empty() || !o.headless))
    return fail("--level is for --headless --autoplay");
  if (o.headless && !o.autoplay.empty() && o.level == 0)
    return fail("--headless --autoplay needs --level N");
  if (o.level > 0 && !o.prefsPath.empty())
    return fail("--level plays on preferences in memory; it takes no --prefs");
  if (!o.autoplay.empty() && (!o.script.empty() || !o.playScript.empty() || !o.record.empty()))
    return fail("--autoplay plays by itself: no --script, --play-script or --record");
  if (session && o.adsTimeline.empty())
    return fail("--minutes, --skill, --fill and --svg are for --ads-timeline FILE");
  // --level needs no mention, since the checks above let it through only with --headless and
  // --autoplay. --seed, --size, --os and --verbose remain allowed.
  if (!o.adsTimeline.empty() &&
      (o.headless || !o.autoplay.empty() || !o.script.empty() || !o.playScript.empty() ||
       !o.record.empty() || !o.prefsPath.empty() || !o.server.empty() || !o.checkConfig.empty()))
    return fail(
        "--ads-timeline plays a fresh install by itself: no --headless, --autoplay, --script, "
        "--play-script, --record, --prefs, --server or --check-config");
  // --help and --version are only recorded, so a bad flag or combination beside them still fails.
  return o;
}

}  // namespace sp
