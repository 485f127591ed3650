// The career: 24 levels on three map pages, as data for the map's buttons.
#pragma once

#include <array>
#include <vector>

namespace sp {

struct CareerLevel {
  int levelID = 0;                // counted from 1
  int careerAvailableTime = 300;  // seconds
  int careerGoalBallance = 1500;  // money to earn within the time
  int levelPrize = 150;           // added to "PlayerMoney" on a win
  bool canUseCandy = true;
  std::vector<int> availableProducts;  // product numbers, counted from 1
  // Seconds left at the win for two and for three stars (less: one star).
  int twoStarSeconds = 0;
  int threeStarSeconds = 0;
};

inline constexpr int kCareerLevelCount = 24;
inline constexpr int kCareerLevelsPerPage = 8;
// Products are numbered by rising recipe length: 1 is the shortest burger.
inline constexpr int kCareerProductCount = 8;

const std::array<CareerLevel, kCareerLevelCount>& CareerLevels();

}  // namespace sp
