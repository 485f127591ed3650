// Command-line flags of sandpiper.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sp {

struct AppOptions {
  bool headless = false;
  std::string script;     // headless: read commands from this file, else stdin
  std::string prefsPath;  // empty: the default store (window) or memory (headless)
  uint64_t seed = 1;
  int width = 1280;
  int height = 720;
  std::string server;      // replaces scheme and host of the server addresses
  std::string record;      // window: the session is written here as a script
  std::string playScript;  // window: driver commands played as the window's input
  // The device's operating-system text (empty: this system's in the window,
  // the runtime's default headless), and a configuration text to check.
  std::string os;
  std::string checkConfig;
  // The autoplayer's skill ("perfect", "casual"; empty: a person plays), and
  // the career level it plays headless.
  std::string autoplay;
  int level = 0;
  bool verbose = false;  // window: every log line on the terminal, not only warnings
  // The ads dry run: a configuration text played over a session of
  // `minutes`, the player at `skill`, the networks filling or not; the
  // timeline also drawn to `svg` when given.
  std::string adsTimeline;
  int minutes = 60;
  std::string skill = "casual";
  bool atlasFill = true;
  bool vistaFill = true;
  std::string svg;
  bool help = false;
  bool version = false;
};

// Parses argv (without the program name). On a bad flag or value, returns
// nothing and sets `error` to one line saying what is wrong.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string* error);

extern const char* const kUsage;

}  // namespace sp
