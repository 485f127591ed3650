// The person: reads each screen for a few seconds, takes half the video
// offers, pauses one game in four for a while, and looks away from the
// kitchen now and then, so that some levels are lost.
#include "tools/autoplayer/autoplay_pace.h"

namespace sp {

AutoplayPace AutoplayPace::Person() {
  return {.screenLook = {1.5, 6},
          .endPanelLook = {2, 6},
          .offerLook = {1.5, 4},
          .videoOfferShare = 0.5,
          .pausedGameShare = 0.25,
          .pauseAfter = {15, 90},
          .pauseLength = {3, 20},
          .lookAwayEvery = {20, 60},
          .lookAwayLength = {4, 12}};
}

}  // namespace sp
