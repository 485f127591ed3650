// The ads dry run's session: from start-up on, the autoplayer tours the app
// at a person's pace (AutoplayPace::Person) and plays the career levels at
// its skill, while every ad decision the game emits is read into the
// timeline together with the screen the player was on.
#pragma once

#include <cstdint>
#include <string>

#include "tools/ads_timeline/ad_timeline.h"

namespace sp {

struct AdSessionOptions {
  double minutes = 60;           // of the player's time
  uint64_t seed = 1;             // the player's; the runtime's is the caller's
  std::string skill = "casual";  // "perfect" or "casual"
  bool atlasFill = true;         // the main network fills its ads
  bool vistaFill = true;         // the video network's placements are ready
};

class AdSession {
 public:
  // In the running runtime, with the game content registered and its web
  // answering the configuration text.
  static AdTimeline Play(const AdSessionOptions& options);
};

}  // namespace sp
