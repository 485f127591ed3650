// CareerStars: one to three stars for a career win, by the seconds left on
// the clock against the level's two thresholds, and the best kept per level.
#pragma once

#include "engine/types.h"

namespace sp {

class CareerStars {
 public:
  static constexpr int kMost = 3;

  // 3 at `threeStarSeconds` or more left, 2 at `twoStarSeconds` or more, else 1.
  static int For(int secondsLeft, int twoStarSeconds, int threeStarSeconds);
  // The running level's stars, from its record's thresholds. A record without
  // them (a level started by hand) grades by the share of its time limit
  // left: a third for three stars, a sixth for two.
  static int ForRunningLevel(int secondsLeft);
  static int Best(int levelID);  // 0 before the first win
  // Keeps `stars` as the level's best when it beats the one kept.
  static void Record(int levelID, int stars);
  // A star picture's tint: as drawn when earned, dark when not (it reads in
  // greyscale too).
  static Color Tint(bool earned);
};

}  // namespace sp
