// The main menu's choices and the way back from the secondary screens.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/screens/screens_fixture.h"

namespace sp::testing {
namespace {

using Menu = ScreensTest;

TEST_F(Menu, ChoicesWriteTheModeAtOnceAndLoadOneSecondLater) {
  const struct {
    const char* button;
    const char* mode;  // "gameMode" after the tap; the stored "CAREER" stays for the shop
    const char* scene;
  } cases[] = {{"Button-01", "FREEPLAY", "Game-qz"},
               {"Button-02", "CAREER", "LevelSelection-qz"},
               {"Button-03", "CAREER", "Shop-qz"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    FreshInstall();
    prefs().SetText("gameMode", "CAREER");
    auto d = Dump(std::string("load Menu-qz\ntap ") + c.button + "\n");
    EXPECT_EQ(PrefOf(d, "gameMode"), c.mode);
    EXPECT_EQ(Dump("step 0.9\n")["scene"], "Menu-qz");
    EXPECT_EQ(Dump("step 0.12\n")["scene"], c.scene);
  }
}

TEST_F(Menu, ShopChoiceLeavesAnAbsentModeAbsent) {
  const auto d = Dump("load Menu-qz\ntap Button-03\nstep 1.1\n");
  EXPECT_EQ(d["scene"], "Shop-qz");
  EXPECT_TRUE(PrefOf(d, "gameMode").is_null());
}

TEST_F(Menu, MoneyLabelShowsTheStoredMoney) {
  EXPECT_EQ(LabelOf(Dump("load Menu-qz\n"), "PlayerMoney"), "Coins: $0");
  prefs().SetInt("PlayerMoney", 450);
  EXPECT_EQ(LabelOf(Dump("load Menu-qz\n"), "PlayerMoney"), "Coins: $450");
}

TEST_F(Menu, TheNoteOnTheTwoBalancesShowsOnTheFirstMenuOfASaveOnly) {
  auto d = Dump("load Menu-qz\n");
  EXPECT_TRUE(IsActive(d, "BalancesNote"));
  EXPECT_EQ(PrefOf(d, "balancesNoteSeen"), 1);
  EXPECT_FALSE(IsActive(Dump("load Menu-qz\n"), "BalancesNote"));
  Relaunch();
  EXPECT_FALSE(IsActive(Dump("load Menu-qz\n"), "BalancesNote"));
}

// Once a choice is made its scene is coming: a second choice in the second
// before the load neither rewrites "gameMode" nor loads another scene.
TEST_F(Menu, SecondChoiceWhileLeavingIsIgnored) {
  auto d = Dump("load Menu-qz\ntap Button-01\nstep 0.4\ntap Button-02\n");
  EXPECT_EQ(PrefOf(d, "gameMode"), "FREEPLAY");
  EXPECT_EQ(Dump("step 0.6\n")["scene"], "Game-qz");
  EXPECT_EQ(Dump("step 1.1\n")["scene"], "Game-qz");
}

TEST_F(Menu, PressAnimationGrowsTheButtonAndTakesItBack) {
  auto d = Dump("load Menu-qz\ntap Button-02\nframes 5\n");
  const double grown = Object(d, "Button-02")["scale"][0];
  EXPECT_GT(grown, 1.0);
  EXPECT_LE(grown, 1.1 + 1e-4);
  d = Dump("step 0.3\n");
  EXPECT_FLOAT_EQ(Object(d, "Button-02")["scale"][0].get<double>(), 1.0);
  EXPECT_EQ(FieldOf(d, "MenuController", "MenuController", "canTap"), true);
}

// Escape is the device's back key: it leaves at once; the back control
// leaves 0.15 s after it is pressed, and grows by 0.25 on x.
TEST_F(Menu, BackKeyLeavesAtOnceAndBackControlAfterAMoment) {
  for (const char* scene : {"LevelSelection-qz", "Shop-qz"}) {
    SCOPED_TRACE(scene);
    FreshInstall();
    EXPECT_EQ(Dump(std::string("load ") + scene + "\nkey down Escape\nframes 1\n")["scene"],
              "Menu-qz");

    FreshInstall();
    auto d = Dump(std::string("load ") + scene + "\n");
    const std::string back = "#" + std::to_string(Object(d, "BackButton")["id"].get<int>());
    d = Dump("down " + back + "\nframes 1\nup\nstep 0.12\n");
    EXPECT_EQ(d["scene"], scene);
    EXPECT_GE(Object(d, "BackButton")["scale"][0].get<double>(), 1.25);
    EXPECT_EQ(Dump("step 0.04\n")["scene"], "Menu-qz");
  }
}

TEST_F(Menu, MenuRestoresTheTimeScaleLeftByAGame) {
  prefs().SetText("gameMode", "FREEPLAY");
  auto d = Dump("load Game-qz\nstep 1\nkey down p\nframes 1\n");
  ASSERT_EQ(d["timeScale"], 0.0);
  d = Dump("load Menu-qz\nframes 1\n");
  EXPECT_EQ(d["timeScale"], 1.0);
}

}  // namespace
}  // namespace sp::testing
