// Scores and achievements from the game's own events.
#include "services/progress_reports.h"

#include <algorithm>

#include "engine/runtime.h"
#include "services/game_data.h"
#include "services/j_all_calls.h"

namespace sp {

// Unlocking again what is unlocked changes nothing on the account, so a win
// needs no memory of earlier wins.
void ProgressReports::CareerWon() {
  const int levelId = Prefs().GetInt(GameData::kCareerLevelID, 0);
  const int prize = std::max(Prefs().GetInt(GameData::kCareerPrize, 0), 0);
  const int clamped = SaturatingAdd(Prefs().GetInt(kCareerPrizeTotal, 0), prize);
  Prefs().SetInt(kCareerPrizeTotal, clamped);
  JAllCalls* calls = JAllCalls::instance.get();
  if (!calls) return;
  calls->SubmitScore(clamped);
  calls->UnlockAchivments(kFirstWin);
  for (const LevelMilestone& m : kLevelMilestones)
    if (m.levelId == levelId) calls->UnlockAchivments(m.achievement);
}

void ProgressReports::UpgradeBought() {
  if (JAllCalls* calls = JAllCalls::instance.get()) calls->UnlockAchivments(kFirstUpgrade);
}

}  // namespace sp
