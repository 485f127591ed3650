// The career map: locks, pulse and opening page by progress, paging, and the
// level record written when a level starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "flow/career_level_setup.h"
#include "flow/career_map_manager.h"
#include "flow/heart_beat_animation_effect.h"
#include "scenes/career_levels.h"
#include "tests/screens/screens_fixture.h"

namespace sp::testing {
namespace {

using CareerMap = ScreensTest;

std::string LevelName(int id) {
  return "Level-" + std::to_string(id);
}

bool Pulses(int id) {
  ObjectRef button = FindByName(LevelName(id));
  auto* pulse = button ? button->GetComponent<HeartBeatAnimationEffect>() : nullptr;
  return pulse && pulse->enabled;
}

bool Tappable(int id) {
  ObjectRef button = FindByName(LevelName(id));
  return button && button->collider && button->collider->enabled;
}

double HolderX(const nlohmann::json& d) {
  return Object(d, "MasterHolder")["pos"][0];
}

// Progress values from a fresh install to the end, and stored values out of
// range: a negative one reads as no progress, one past the end as all done.
TEST_F(CareerMap, LocksPulseAndOpeningPageFollowTheProgress) {
  const struct {
    std::optional<int> advance;  // stored "userLevelAdvance"; empty: absent
    int open;                    // levels 1 to open are open
    int pulsing;                 // 0: none
    int page;
  } cases[] = {{std::nullopt, 1, 1, 1}, {0, 1, 1, 1},         {7, 8, 8, 1},   {8, 9, 9, 2},
               {16, 17, 17, 3},         {23, 24, 24, 3},      {24, 24, 0, 1}, {-5, 1, 1, 1},
               {99, 24, 0, 1},          {INT32_MAX, 24, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.advance ? *c.advance : -1000);
    FreshInstall();
    if (c.advance) prefs().SetInt("userLevelAdvance", *c.advance);
    const auto d = Dump("load LevelSelection-qz\nstep 0.5\n");
    for (int id = 1; id <= kCareerLevelCount; ++id) {
      SCOPED_TRACE(id);
      const bool open = id <= c.open;
      EXPECT_EQ(LabelOf(d, "LevelLabel-" + std::to_string(id)),
                open ? std::to_string(id) : "Locked");
      EXPECT_FLOAT_EQ(Object(d, LevelName(id))["color"][3].get<float>(), open ? 1.f : 0.5f);
      EXPECT_EQ(Tappable(id), open);
      EXPECT_EQ(Pulses(id), id == c.pulsing);
    }
    EXPECT_EQ(FieldOf(d, "CareerMapManager", "CareerMapManager", "currentHolderIndex"), c.page);
    EXPECT_NEAR(HolderX(d), -20.0 * (c.page - 1), 1e-4);
    EXPECT_EQ(StaticOf(d, "CareerMapManager", "userLevelAdvance"),
              std::max(c.advance.value_or(0), 0));
  }
}

TEST_F(CareerMap, MapKeepsTheScreenAwake) {
  Dump("load LevelSelection-qz\nframes 1\n");
  EXPECT_EQ(SleepTimeout(), -1);
}

TEST_F(CareerMap, PulsingLevelBeatsAndComesBack) {
  auto d = Dump("load LevelSelection-qz\nstep 0.25\n");
  EXPECT_GT(Object(d, "Level-1")["scale"][0].get<double>(), 1.0);
  EXPECT_FLOAT_EQ(Object(d, "Level-2")["scale"][0].get<float>(), 1.f);
  d = Dump("step 0.55\n");  // the shrink ends about 0.8 s in
  EXPECT_FLOAT_EQ(Object(d, "Level-1")["scale"][0].get<float>(), 1.f);
}

TEST_F(CareerMap, ArrowsPageAndDoNothingAtTheEnds) {
  auto d = Dump("load LevelSelection-qz\nstep 0.2\ntap ArrowPrev\nframes 1\n");
  EXPECT_EQ(FieldOf(d, "CareerMapManager", "CareerMapManager", "currentHolderIndex"), 1);
  EXPECT_EQ(FieldOf(d, "CareerMapManager", "CareerMapManager", "canTap"), true);
  EXPECT_FALSE(FindByName("CareerMapManager")->IsSoundPlaying());
  EXPECT_FLOAT_EQ(Object(d, "ArrowPrev")["scale"][0].get<float>(), 1.f);

  d = Dump("tap ArrowNext\nstep 0.1\n");
  EXPECT_EQ(FieldOf(d, "CareerMapManager", "CareerMapManager", "canTap"), false);
  EXPECT_TRUE(FindByName("CareerMapManager")->IsSoundPlaying());
  const double midway = HolderX(d);
  EXPECT_LT(midway, 0);
  EXPECT_GT(midway, -20);
  d = Dump("step 0.4\ntap ArrowNext\nstep 0.5\n");
  EXPECT_NEAR(HolderX(d), -40, 1e-4);
  EXPECT_EQ(FieldOf(d, "CareerMapManager", "CareerMapManager", "currentHolderIndex"), 3);

  d = Dump("step 1\ntap ArrowNext\nstep 0.5\n");  // the last page: nothing
  EXPECT_NEAR(HolderX(d), -40, 1e-4);
  EXPECT_EQ(FieldOf(d, "CareerMapManager", "CareerMapManager", "currentHolderIndex"), 3);
  EXPECT_EQ(FieldOf(d, "CareerMapManager", "CareerMapManager", "canTap"), true);

  d = Dump("tap ArrowPrev\nstep 0.5\n");
  EXPECT_NEAR(HolderX(d), -20, 1e-4);
  EXPECT_EQ(FieldOf(d, "CareerMapManager", "CareerMapManager", "currentHolderIndex"), 2);
}

// While a page moves no tap handler runs: a second arrow and a level tap go
// unanswered.
TEST_F(CareerMap, TapsDuringAPageMoveAreIgnored) {
  prefs().SetInt("userLevelAdvance", 24);
  auto d = Dump("load LevelSelection-qz\nstep 0.2\ntap ArrowNext\ntap ArrowNext\ntap Level-1\n");
  EXPECT_TRUE(PrefOf(d, "careerLevelID").is_null());
  d = Dump("step 0.5\n");
  EXPECT_EQ(d["scene"], "LevelSelection-qz");
  EXPECT_EQ(FieldOf(d, "CareerMapManager", "CareerMapManager", "currentHolderIndex"), 2);
  EXPECT_NEAR(HolderX(d), -20, 1e-4);
}

TEST_F(CareerMap, LockedLevelTakesNoTap) {
  const auto d = Dump("load LevelSelection-qz\nstep 0.2\ntap Level-2\nstep 0.5\n");
  EXPECT_EQ(d["scene"], "LevelSelection-qz");
  EXPECT_TRUE(PrefOf(d, "careerLevelID").is_null());
}

// The record is the button's, written at the tap; the game loads 0.25 s later
// and the map takes no more taps meanwhile.
TEST_F(CareerMap, StartingALevelWritesItsRecord) {
  for (int id : {1, 4, 24}) {
    SCOPED_TRACE(id);
    FreshInstall();
    prefs().SetInt("userLevelAdvance", 24);
    prefs().SetText("gameMode", "FREEPLAY");
    const int page = (id - 1) / kCareerLevelsPerPage + 1;
    std::string script = "load LevelSelection-qz\nstep 0.2\n";
    for (int p = 1; p < page; ++p) script += "tap ArrowNext\nstep 0.5\n";
    auto d = Dump(script + "tap " + LevelName(id) + "\n");
    const CareerLevel& level = CareerLevels()[id - 1];
    EXPECT_EQ(PrefOf(d, "gameMode"), "CAREER");
    EXPECT_EQ(PrefOf(d, "careerLevelID"), id);
    EXPECT_EQ(PrefOf(d, "careerPrize"), level.levelPrize);
    EXPECT_EQ(PrefOf(d, "careerGoalBallance"), level.careerGoalBallance);
    EXPECT_EQ(PrefOf(d, "careerAvailableTime"), level.careerAvailableTime);
    EXPECT_EQ(PrefOf(d, "canUseCandy"), level.canUseCandy ? 1 : 0);
    const int count = static_cast<int>(level.availableProducts.size());
    EXPECT_EQ(PrefOf(d, "availableProducts"), count);
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(PrefOf(d, "careerProduct_" + std::to_string(i)), level.availableProducts[i]);
    EXPECT_TRUE(PrefOf(d, "careerProduct_" + std::to_string(count)).is_null());
    EXPECT_EQ(FieldOf(d, "CareerMapManager", "CareerMapManager", "canTap"), false);
    EXPECT_EQ(Dump("step 0.2\n")["scene"], "LevelSelection-qz");
    EXPECT_EQ(Dump("step 0.06\n")["scene"], "Game-qz");
  }
}

// A button without values of its own, and one with no products: the defaults
// are written, and no product key at all.
TEST_F(CareerMap, DefaultButtonWithoutProductsWritesNoProductKeys) {
  prefs().SetInt("careerProduct_0", 5);  // left from an earlier level: kept
  ObjectRef button = CreateObject("Level-X");
  auto* setup = button->AddComponent<CareerLevelSetup>();
  setup->levelID = 3;
  setup->WriteLevelRecord();
  EXPECT_EQ(prefs().GetInt("careerPrize"), 150);
  EXPECT_EQ(prefs().GetInt("careerGoalBallance"), 1500);
  EXPECT_EQ(prefs().GetInt("careerAvailableTime"), 300);
  EXPECT_EQ(prefs().GetInt("canUseCandy"), 1);
  EXPECT_TRUE(prefs().HasKey("availableProducts"));
  EXPECT_EQ(prefs().GetInt("availableProducts", -1), 0);
  EXPECT_EQ(prefs().GetInt("careerProduct_0"), 5);
}

TEST_F(CareerMap, OpeningMoveLeavesTheMapTappable) {
  prefs().SetInt("userLevelAdvance", 16);
  auto d = Dump("load LevelSelection-qz\nframes 2\n");
  EXPECT_EQ(FieldOf(d, "CareerMapManager", "CareerMapManager", "canTap"), true);
  EXPECT_EQ(FieldOf(d, "CareerMapManager", "CareerMapManager", "currentHolderIndex"), 3);
  d = Dump("tap ArrowPrev\nstep 0.6\n");  // starts while the opening move runs
  EXPECT_NEAR(HolderX(d), -20, 1e-4);
}

}  // namespace
}  // namespace sp::testing
