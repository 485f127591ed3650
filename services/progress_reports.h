// ProgressReports: the game's events that reach the game-services account —
// the leaderboard score after a career win and the five achievements at their
// milestones. Game screens call these; each goes through the facade, so with
// no facade or no game services nothing happens.
#pragma once

namespace sp {

class ProgressReports {
 public:
  // Key of the running total of career prizes won, the leaderboard's score.
  static constexpr const char* kCareerPrizeTotal = "careerPrizeTotal";

  // The career level of "careerLevelID" won and its "careerPrize" paid: adds
  // the prize to the total, posts the total and unlocks the win milestones.
  static void CareerWon();
  static void UpgradeBought();  // an upgrade bought in the shop

  // Achievement number (index of JAds::atlasAchievementIDs) of each milestone.
  // Nothing in the game's own rules asks for these; they are the moments a
  // player expects one: the first career win, the first upgrade, and career
  // levels 8, 16 and 24, the last level of each of the three map pages.
  static constexpr int kFirstWin = 0;
  static constexpr int kFirstUpgrade = 1;
  struct LevelMilestone {
    int levelId;
    int achievement;
  };
  static constexpr LevelMilestone kLevelMilestones[] = {{8, 2}, {16, 3}, {24, 4}};
};

}  // namespace sp
