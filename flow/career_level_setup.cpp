// A career level button: its lock, label and pulse, and its level record.
#include "flow/career_level_setup.h"

#include <string>

#include "flow/career_map_manager.h"
#include "flow/career_stars.h"
#include "flow/heart_beat_animation_effect.h"
#include "services/game_data.h"
#include "services/j_ads_bridge.h"

namespace sp {

void CareerLevelSetup::Started() {
  JAdsBridge::ShowAdAt("levelSel", {0.45f, 0.45f});
  const int advance = CareerMapManager::userLevelAdvance;
  showLocked(advance < levelID - 1);
  showStars(advance < levelID - 1);
  if (levelID - 1 == advance)  // the next level to play
    if (auto* pulse = gameObject().GetComponent<HeartBeatAnimationEffect>()) pulse->enabled = true;
}

// A locked level lets taps pass through, reads "Locked" beside its lock and
// number, is half transparent and never pulses; an open one shows its
// number, opaque.
void CareerLevelSetup::showLocked(bool locked) {
  GameObject& button = gameObject();
  if (button.collider) button.collider->enabled = !locked;
  if (GameObject* text = label.get(); text && text->label)
    text->label->text = locked ? "Locked" : std::to_string(levelID);
  if (button.look) button.look->color = Color{1, 1, 1, locked ? 0.5f : 1.f};
  if (GameObject* mark = lockMark.get()) mark->SetActive(locked);
  if (!locked) return;
  if (auto* pulse = button.GetComponent<HeartBeatAnimationEffect>()) pulse->enabled = false;
}

// Earned stars gold, the rest dark; none before the first win.
void CareerLevelSetup::showStars(bool locked) {
  const int best = locked ? 0 : CareerStars::Best(levelID);
  for (size_t i = 0; i < stars.size(); ++i)
    if (GameObject* star = stars[i].get()) {
      star->SetActive(best > 0);
      if (star->look) star->look->color = CareerStars::Tint(static_cast<int>(i) < best);
    }
}

void CareerLevelSetup::WriteLevelRecord() const {
  PrefStore& prefs = Prefs();
  prefs.SetText(GameData::kGameMode, GameData::kCareer);
  prefs.SetInt(GameData::kCareerLevelID, levelID);
  prefs.SetInt(GameData::kCareerPrize, levelPrize);
  prefs.SetInt(GameData::kCareerGoalBallance, careerGoalBallance);
  prefs.SetInt(GameData::kCareerAvailableTime, careerAvailableTime);
  prefs.SetInt(GameData::kAvailableProducts, static_cast<int>(availableProducts.size()));
  for (size_t i = 0; i < availableProducts.size(); ++i)
    prefs.SetInt(GameData::CareerProductKey(static_cast<int>(i)), availableProducts[i]);
  prefs.SetInt(GameData::kCanUseCandy, canUseCandy ? 1 : 0);
  prefs.SetInt(GameData::kCareerTwoStarSeconds, twoStarSeconds);
  prefs.SetInt(GameData::kCareerThreeStarSeconds, threeStarSeconds);
}

void CareerLevelSetup::Fields(FieldVisitor& v) {
  v.Field("label", label);
  v.Field("lockMark", lockMark);
  v.Field("levelID", levelID);
  v.Field("levelPrize", levelPrize);
  v.Field("careerGoalBallance", careerGoalBallance);
  v.Field("careerAvailableTime", careerAvailableTime);
  v.Field("canUseCandy", canUseCandy);
  v.Field("availableProducts", availableProducts);
  v.Field("twoStarSeconds", twoStarSeconds);
  v.Field("threeStarSeconds", threeStarSeconds);
  v.Field("stars", stars);
}

}  // namespace sp
