// ServicesMenuBar: the main menu's row of player-services controls — the
// leaderboard, the achievements, sharing the game and the free-coins page.
// Each goes through the facade and does nothing without it.
#pragma once

#include "engine/engine.h"

namespace sp {

class ServicesMenuBar : public ComponentOf<ServicesMenuBar> {
 public:
  static constexpr const char* kClassName = "ServicesMenuBar";
  static constexpr const char* kLeaderboardControl = "Btn-Leaderboard";
  static constexpr const char* kAchievementsControl = "Btn-Achievements";
  static constexpr const char* kShareControl = "Btn-Share";
  static constexpr const char* kFreeCoinsControl = "Btn-FreeCoins";

  void Step() override;  // the tapped control
};

}  // namespace sp
