// "LevelSelection-qz": the career map, three pages of eight level buttons.
#include <string>

#include "flow/career_level_setup.h"
#include "flow/career_map_manager.h"
#include "flow/heart_beat_animation_effect.h"
#include "scenes/career_levels.h"
#include "scenes/screen_parts.h"
#include "scenes/screens.h"

namespace sp {
namespace {

// Lays out the career map as a row of pages under one holder, with a grid of level buttons on each
// page. Every button carries a CareerLevelSetup filled from its row of CareerLevels(). Both
// AddLevelButton and BuildLevelSelectionScene create their component early, store refs in it while
// the objects are made, and attach it once it is filled.
constexpr float kPageSpacing = 20;  // transitionAmount: pages sit this far apart
// This is an integer division, so the level count has to be a multiple of the page size; a
// remainder would get no page and no buttons.
constexpr int kPages = kCareerLevelCount / kCareerLevelsPerPage;
constexpr Vec2 kLevelButtonSize{2.4f, 2.4f};

// Slot 0..7 of a page: four columns, two rows.
Vec3 SlotPosition(int slot) {
  // Slot 5, for example, is column 1, row 1, which gives x -4.8 + 3.2 = -1.6 and y 1.4 - 3 = -1.6.
  const int column = slot % 4, row = slot / 4;
  return {-4.8f + 3.2f * static_cast<float>(column), 1.4f - 3 * static_cast<float>(row), 0};
}

ObjectRef AddLevelButton(const CareerLevel& level, ObjectRef page, int slot) {
  const std::string number = std::to_string(level.levelID);
  ObjectRef button =
      AddButton("Level-" + number, "level_button", SlotPosition(slot), kLevelButtonSize, "", page);
  button->tag = CareerLevelSetup::kTag;
  auto setup = std::make_unique<CareerLevelSetup>();
  setup->label = AddText("LevelLabel-" + number, number, {0, 0, -0.05f}, 0.9f, button);
  // "Locked" fits the button's face, between the lock above and the number below.
  setup->label->label->maxWidth = kLevelButtonSize.x * 0.62f;
  // The lock icon and the small number share this parent, so both can be shown or hidden through
  // one ref.
  setup->lockMark = AddGroup("LockMark-" + number, {0, 0, -0.05f}, button);
  AddPicture("LockIcon-" + number, "icon_lock", {0, 0.62f, 0}, {0.55f, 0.55f}, setup->lockMark);
  AddText("LockedNumber-" + number, number, {0, -0.6f, 0}, 0.45f, setup->lockMark);
  // The table row is copied field by field; a field added to CareerLevel reaches the button only
  // with a line here.
  setup->levelID = level.levelID;
  setup->levelPrize = level.levelPrize;
  setup->careerGoalBallance = level.careerGoalBallance;
  setup->careerAvailableTime = level.careerAvailableTime;
  setup->canUseCandy = level.canUseCandy;
  setup->availableProducts = level.availableProducts;
  setup->twoStarSeconds = level.twoStarSeconds;
  setup->threeStarSeconds = level.threeStarSeconds;
  // The stars straddle the button's lower edge at y -1.2: they are centred at -1.35 and 0.55 high.
  for (int i = 0; i < 3; ++i)
    setup->stars.push_back(
        AddPicture("LevelStar-" + number + "-" + std::to_string(i + 1), "icon_star",
                   {-0.6f + 0.6f * static_cast<float>(i), -1.35f, -0.06f}, {0.55f, 0.55f}, button));
  button->Attach(std::move(setup));
  // Attached after the set-up so a locked level switches it off before it starts.
  auto pulse = std::make_unique<HeartBeatAnimationEffect>();
  pulse->enabled = false;
  button->Attach(std::move(pulse));
  return button;
}

}  // namespace

void BuildLevelSelectionScene() {
  AddScreenCamera();
  AddPicture("Background", "map_background", {0, 0, kBackgroundZ}, {kScreenWidth, kScreenHeight});
  AddText("Title", "Career", {0, 4.1f, 0}, 0.9f);

  auto map = std::make_unique<CareerMapManager>();
  map->masterHolder = AddGroup("MasterHolder", {0, 0, 1});
  // Has to match the x at which the holder was made on the line above.
  map->masterHolderX = 0;
  map->transitionAmount = kPageSpacing;
  map->totalButtonHolders = kPages;
  map->totalLevels = kCareerLevelCount;
  for (int p = 0; p < kPages; ++p) {
    // Positions are relative to the holder: the third page (p = 2) sits at x 40, so it is centred
    // when the holder is at -40.
    ObjectRef page = AddPicture("Page-" + std::to_string(p + 1), "map_page",
                                {kPageSpacing * static_cast<float>(p), -0.5f, 0}, {14.4f, 7.2f},
                                map->masterHolder);
    for (int slot = 0; slot < kCareerLevelsPerPage; ++slot) {
      // Page and slot form one zero-based index: p = 1, slot = 3 gives 8 + 3 = 11, the twelfth
      // level.
      const CareerLevel& level = CareerLevels()[p * kCareerLevelsPerPage + slot];
      map->levels.push_back(AddLevelButton(level, page, slot));
    }
  }
  // The arrows are not made children of masterHolder, so they stay in place when the pages move.
  map->arrowPrev = AddButton("ArrowPrev", "arrow_prev", {-8, -0.6f, 0}, {1.2f, 1.8f});
  map->arrowNext = AddButton("ArrowNext", "arrow_next", {8, -0.6f, 0}, {1.2f, 1.8f});
  map->menuTap = "tap";

  AddBackButton(kMenuScene);

  AddController("CareerMapManager")->Attach(std::move(map));
}

}  // namespace sp
