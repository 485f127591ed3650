// The soak run: the autoplayer tours the app (career levels, menu, shop,
// the services' pages) for a stretch of game time against a server, while
// the process's memory, the frame steps and the log's error lines are
// watched.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace sp {

struct SoakFigures {
  double gameSeconds = 0;
  int games = 0;               // end panels reached
  long rssAfterFirstGame = 0;  // kB
  long rssAtStart = 0, rssAtEnd = 0;
  double p50 = 0, p99 = 0, p999 = 0, worst = 0;  // frame step, ms
  std::vector<std::string> errorLines;
  std::map<std::string, int> visits;   // screens entered, by scene name
  std::map<std::string, int> effects;  // what went out of the app, by kind (sounds left out)
};

class SoakRun {
 public:
  // The runtime must be up with the game content registered.
  static SoakFigures Run(double gameSeconds, uint64_t seed);
};

}  // namespace sp
