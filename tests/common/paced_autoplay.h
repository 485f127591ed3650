// The autoplayer at a person's steady pace on a driver session: every drag
// takes the same time and one customer is served at a time, the player the
// career's balance is reckoned for.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "tests/common/driver_session.h"
#include "tools/autoplayer/autoplayer.h"

namespace sp::testing {

// Press, glide and release take `secondsPerDrag`; nothing is cooked or
// brewed ahead and no piece is wrong.
inline AutoplaySkill PacedSkill(double secondsPerDrag) {
  const int frames = static_cast<int>(std::lround(secondsPerDrag * 50));
  return {.name = "paced",
          .thinkFrames = 0,
          .travelFrames = std::max(3, frames - 1),
          .cooksAhead = false,
          .brewsAhead = false};
}

// Plays career level `level`, already on screen, until its end panel shows
// or `limit` seconds of game time have passed.
inline void PlayUntilTheGameEnds(DriverSession& session, double secondsPerDrag, int level,
                                 double limit) {
  Autoplayer player(PacedSkill(secondsPerDrag), 1, level);
  const double end = Time() + limit;
  while (!player.Finished() && Time() < end)
    for (const auto& answer : session.Run(Autoplayer::DriverLines(player.Next())))
      ADD_FAILURE() << answer.dump();
}

}  // namespace sp::testing
