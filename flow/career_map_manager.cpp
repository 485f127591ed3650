// The career map: opening page, paging, level start and the way back.
#include "flow/career_map_manager.h"

#include "flow/career_level_setup.h"
#include "flow/common/play_sfx.h"
#include "flow/common/press_animation.h"
#include "flow/common/smooth_step.h"
#include "flow/common/tap_handler.h"
#include "services/game_data.h"
#include "services/j_ads_bridge.h"

namespace sp {
namespace {

// Loads the player's progress, slides the row of pages to the one with the next level, then turns
// taps into page moves and scene changes. Step starts tapManager while canTap is set, and
// tapManager hands the hit to startLevel, turnPage or goBack. Level starts and arrow moves clear
// canTap, and the end of a page move sets it again. currentHolderIndex counts the page at once,
// while masterHolderX follows when the slide is over.
constexpr int kLevelsPerPage = 8;
constexpr float kOpeningMoveSpeed = 10;
constexpr float kArrowMoveSpeed = 2.5f;
constexpr double kLevelStartDelay = 0.25;  // seconds
constexpr double kBackDelay = 1;           // seconds

}  // namespace

void CareerMapManager::Created() {
  canTap = true;
  // The static outlives the scene, so it is reset first; without this a store that lacks the key
  // would keep the value of an earlier visit.
  userLevelAdvance = 0;
  if (Prefs().HasKey(GameData::kUserLevelAdvance))
    userLevelAdvance = Prefs().GetInt(GameData::kUserLevelAdvance);
  if (userLevelAdvance < 0) {
    Log("userLevelAdvance " + std::to_string(userLevelAdvance) + " is below 0; using 0");
    userLevelAdvance = 0;
  }
}

void CareerMapManager::Started() {
  JAdsBridge::ShowAdAt("levelSel", {0.55f, 0.55f});
  SetSleepTimeout(-1);
  // The page holding the next level to play; past the last level, page 1.
  const int page = userLevelAdvance / kLevelsPerPage + 1;
  // With 8 levels a page, an advance of 9 gives 9 / 8 + 1 = page 2. An advance of 24 gives page 4,
  // beyond the default 3, so the map stays where it is.
  if (page < 2 || page > totalButtonHolders) return;
  currentHolderIndex += page - 1;
  // One move covers the whole distance: page 3 at the default 20 units slides by 2 * 20 = 40.
  StartRoutine(startHolderTransition(1, kOpeningMoveSpeed, (page - 1) * transitionAmount));
}

void CareerMapManager::Step() {
  if (canTap) StartRoutine(tapManager());
}

// The arrow tests keep currentHolderIndex within 1 to totalButtonHolders, since turnPage does no
// check of its own. An arrow tap at either end does nothing.
Routine CareerMapManager::tapManager() {
  hitInfo = TapHandler::TappedControl();
  GameObject* hit = hitInfo.get();
  if (!hit) co_return;
  if (hit->tag == CareerLevelSetup::kTag)
    StartRoutine(startLevel(hitInfo));
  else if (hit->name == "ArrowNext" && currentHolderIndex < totalButtonHolders)
    turnPage(hitInfo, 1);
  else if (hit->name == "ArrowPrev" && currentHolderIndex >= 2)
    turnPage(hitInfo, -1);
  else if (hit->name == "BackButton")
    StartRoutine(goBack(hitInfo));
}

Routine CareerMapManager::startLevel(ObjectRef button) {
  canTap = false;  // busy until the game scene replaces the map
  playSfx(menuTap);
  StartRoutine(animateButton(button));
  if (auto* level = button->GetComponent<CareerLevelSetup>())
    level->WriteLevelRecord();
  else
    Log(button->name + " has no CareerLevelSetup; keeping the stored level record");
  // Leaves time for the press animation, which at the default speed of 9 takes about 1/9 s to grow
  // and 1/9 s to shrink, roughly 0.22 s.
  co_await WaitSeconds{kLevelStartDelay};
  LoadScene("Game-qz");
}

void CareerMapManager::turnPage(ObjectRef arrow, int dir) {
  playSfx(menuTap);
  StartRoutine(animateButton(arrow));
  canTap = false;
  currentHolderIndex += dir;
  StartRoutine(startHolderTransition(dir, kArrowMoveSpeed, transitionAmount));
}

Routine CareerMapManager::goBack(ObjectRef button) {
  playSfx(menuTap);
  StartRoutine(animateButton(button));
  co_await WaitSeconds{kBackDelay};
  LoadScene("Menu-qz");
}

// A dir of 1 moves the holder towards smaller x, which brings in the next page. SmoothStep clamps
// t, so a last step past 1 still lands exactly on the target.
Routine CareerMapManager::startHolderTransition(int dir, float speed, float amount) {
  // masterHolderX is read every frame, so a move that overlaps another (the
  // opening move and an arrow tap) still ends on the page it counted.
  const float shift = amount * static_cast<float>(dir);
  float t = 0;
  while (t < 1) {
    t += DeltaTime() * speed;
    if (GameObject* holder = masterHolder.get())
      holder->localPosition.x = SmoothStep(masterHolderX, masterHolderX - shift, t);
    co_await NextFrame{};
  }
  // Changed after the loop because both ends of the slide are computed from it; from 0, one
  // default step forward rests at -20.
  masterHolderX -= shift;
  canTap = true;
}

Routine CareerMapManager::animateButton(ObjectRef _btn) {
  return PressAnimation::Play(_btn, buttonAnimationSpeed);
}

void CareerMapManager::playSfx(const std::string& _sfx) {
  PlaySfx(gameObject(), _sfx);
}

void CareerMapManager::Fields(FieldVisitor& v) {
  v.Field("currentHolderIndex", currentHolderIndex);
  v.Field("totalButtonHolders", totalButtonHolders);
  v.Field("masterHolder", masterHolder);
  v.Field("masterHolderX", masterHolderX);
  v.Field("arrowPrev", arrowPrev);
  v.Field("arrowNext", arrowNext);
  v.Field("transitionAmount", transitionAmount);
  v.Field("totalLevels", totalLevels);
  v.Field("levels", levels);
  v.Field("menuTap", menuTap);
  v.Field("canTap", canTap);
  v.Field("buttonAnimationSpeed", buttonAnimationSpeed);
  v.Field("hitInfo", hitInfo);
}

void CareerMapManager::RegisterClassState() {
  RegisterStatics(kClassName, [](FieldVisitor& v) {
    v.Field("userLevelAdvance", CareerMapManager::userLevelAdvance);
  });
}

}  // namespace sp
