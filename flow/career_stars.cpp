// Grading a win and keeping the best.
#include "flow/career_stars.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "services/game_data.h"

namespace sp {
namespace {

// Grades a career win by the seconds left and keeps the best grade of each level in the preference
// store, under a key ending in the level number. ForRunningLevel chooses the thresholds and passes
// them to For, while Record compares with Best first, so a weaker replay leaves the stored grade
// alone.
std::string BestKey(int levelID) {
  return GameData::kCareerStarsWord + std::to_string(levelID);
}

}  // namespace

int CareerStars::For(int secondsLeft, int twoStarSeconds, int threeStarSeconds) {
  if (secondsLeft >= threeStarSeconds) return 3;
  return secondsLeft >= twoStarSeconds ? 2 : 1;
}

int CareerStars::ForRunningLevel(int secondsLeft) {
  const PrefStore& prefs = Prefs();
  const int limit = std::max(0, prefs.GetInt(GameData::kCareerAvailableTime, 0));
  // Without stored thresholds, a 300-second limit asks for 300 / 6 = 50 seconds for two stars and
  // 300 / 3 = 100 for three.
  if (!prefs.HasKey(GameData::kCareerThreeStarSeconds))
    return For(secondsLeft, limit / 6, limit / 3);
  return For(secondsLeft, prefs.GetInt(GameData::kCareerTwoStarSeconds, 0),
             prefs.GetInt(GameData::kCareerThreeStarSeconds, 0));
}

int CareerStars::Best(int levelID) {
  return std::clamp(Prefs().GetInt(BestKey(levelID), 0), 0, kMost);
}

Color CareerStars::Tint(bool earned) {
  return earned ? Color{1, 1, 1, 1} : Color{0.3f, 0.3f, 0.3f, 1};
}

void CareerStars::Record(int levelID, int stars) {
  if (stars > Best(levelID)) Prefs().SetInt(BestKey(levelID), std::min(stars, kMost));
}

}  // namespace sp
