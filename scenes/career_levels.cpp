// The career level table: 24 levels with their reasoning.
#include "scenes/career_levels.h"

namespace sp {

// How the curve is built. The kitchen seats at most one customer every 11 s,
// the first 2 s in, so time buys customers and speed alone does not: a level
// of T seconds offers about (T - 24) / 11 customers that a player can still
// serve before the clock ends. A competent player (a drag in 0.75 s, the
// patty's 3 s on the grill waited out, a brewed drink for everyone) serves
// each one about 14 to 20 s after it walks in, for the price of 100 and a
// tip of 10 to 16. What rises is the share of those customers the goal needs
// and the number of different burgers to build:
//
//   page 1 (levels 1-8)   one new product per level, three at most at once;
//                         2 to 3.5 min; the goal needs about a quarter of
//                         the customers at level 1 and 60 % at level 8, where
//                         the double-patty burger (7) has just arrived.
//                         Candy is left out until level 4, so the first three
//                         levels teach only burgers and drinks.
//   page 2 (levels 9-16)  four or five products mixed from the whole menu;
//                         4 to 5 min; 54 % to 66 % of the customers.
//   page 3 (levels 17-24) six to eight products; 62 % to 79 %; levels 19 and
//                         21 are shorter rushes.
//
// The goal rises in a saw-tooth: after each step up (levels 4, 8, 12, 16)
// comes a level with a little slack (5, 9, 13, 17), so a new product or page
// is met in a calmer level. Every level leaves at least 25 % headroom over
// its goal for mistakes; tests/screens/career_levels_test.cpp holds that
// bound and plays every level at that pace. Prizes rise from 100 to 500:
// the first upgrade (300) is three wins away, the second (800) about a page,
// the third (1500) the end of page 2.
//
// Stars grade a win by the seconds left on the clock, set from tools/balance
// (20 seeds a skill): three stars sit a little below the least time the
// perfect player leaves, so it earns three on every level; two stars sit
// near the casual player's 20th percentile, so it earns about two on
// average (more on the first page, where its pace is close to perfect).
const std::array<CareerLevel, kCareerLevelCount>& CareerLevels() {
  static const std::array<CareerLevel, kCareerLevelCount> levels{{
      // id, time, goal, prize, candy, products, seconds left for two and three stars
      {1, 120, 300, 100, false, {1}, 75, 80},
      {2, 120, 400, 110, false, {1, 2}, 65, 70},
      {3, 150, 550, 120, false, {1, 2, 3}, 85, 90},
      {4, 150, 650, 130, true, {2, 3, 4}, 75, 80},
      {5, 180, 750, 140, true, {3, 4, 5}, 90, 95},
      {6, 180, 850, 150, true, {4, 5, 6}, 80, 90},
      {7, 210, 1000, 160, true, {5, 6, 7}, 75, 105},
      {8, 210, 1100, 180, true, {6, 7, 8}, 65, 95},
      {9, 240, 1200, 200, true, {1, 3, 5, 7}, 105, 120},
      {10, 240, 1300, 210, true, {2, 4, 6, 8}, 90, 115},
      {11, 240, 1350, 220, true, {1, 2, 7, 8}, 75, 100},
      {12, 270, 1550, 230, true, {3, 4, 5, 6, 7}, 85, 120},
      {13, 270, 1500, 240, true, {1, 2, 3, 4, 5}, 110, 120},
      {14, 270, 1650, 250, true, {4, 5, 6, 7, 8}, 70, 110},
      {15, 300, 1800, 270, true, {2, 3, 5, 7, 8}, 90, 130},
      {16, 300, 1900, 300, true, {1, 4, 6, 7, 8}, 75, 115},
      {17, 300, 1850, 320, true, {1, 2, 3, 4, 5, 6}, 105, 120},
      {18, 300, 2000, 340, true, {3, 4, 5, 6, 7, 8}, 70, 105},
      {19, 270, 1800, 360, true, {1, 2, 5, 6, 7, 8}, 65, 100},
      {20, 300, 2050, 380, true, {1, 2, 3, 4, 5, 6, 7}, 70, 100},
      {21, 240, 1650, 400, true, {2, 3, 4, 5, 6, 7, 8}, 50, 80},
      {22, 300, 2150, 430, true, {1, 2, 3, 4, 5, 6, 7, 8}, 45, 95},
      {23, 300, 2200, 460, true, {1, 2, 3, 4, 5, 6, 7, 8}, 40, 85},
      {24, 300, 2250, 500, true, {1, 2, 3, 4, 5, 6, 7, 8}, 40, 85},
  }};
  return levels;
}

}  // namespace sp
