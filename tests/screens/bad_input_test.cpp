// Stored values out of range: every screen still opens and stays in range.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "tests/screens/screens_fixture.h"

namespace sp::testing {
namespace {

using BadInput = ScreensTest;

// An unknown mode, progress and money below zero, an upgrade flag that is
// neither 0 nor 1, and a career mode with no level record behind it.
TEST_F(BadInput, EveryScreenOpensOnDamagedValues) {
  const struct {
    const char* key;
    const char* text;  // a text value, or null for `number`
    int number;
  } damage[] = {{"gameMode", "ARCADE", 0},      {"userLevelAdvance", nullptr, -3},
                {"PlayerMoney", nullptr, -50},  {"shopItem-1", nullptr, 7},
                {"careerLevelID", nullptr, -1}, {"availableProducts", nullptr, -4}};
  for (const char* scene : {"Menu-qz", "LevelSelection-qz", "Shop-qz", "Game-qz"}) {
    SCOPED_TRACE(scene);
    FreshInstall();
    for (const auto& v : damage) {
      if (v.text)
        prefs().SetText(v.key, v.text);
      else
        prefs().SetInt(v.key, v.number);
    }
    const auto d = Dump(std::string("load ") + scene + "\nstep 2\n");
    EXPECT_EQ(d["scene"], scene);
  }
}

TEST_F(BadInput, UnknownModeLeavesTheMenuChoicesWorking) {
  prefs().SetText("gameMode", "ARCADE");
  auto d = Dump("load Menu-qz\ntap Button-03\nstep 1.1\n");
  EXPECT_EQ(d["scene"], "Shop-qz");
  EXPECT_EQ(PrefOf(d, "gameMode"), "ARCADE");
  d = Dump("load Menu-qz\ntap Button-01\nstep 1.1\n");
  EXPECT_EQ(PrefOf(d, "gameMode"), "FREEPLAY");
}

TEST_F(BadInput, NegativeMoneyBuysNothing) {
  prefs().SetInt("PlayerMoney", -50);
  const auto d = Dump("load Shop-qz\ntap shopItem-1\nstep 1.1\n");
  EXPECT_EQ(LabelOf(d, "PlayerMoney"), "Coins: -50");
  EXPECT_TRUE(IsActive(d, "InsufficientCoinsPopup"));
  EXPECT_EQ(PrefOf(d, "PlayerMoney"), -50);
  EXPECT_TRUE(PrefOf(d, "shopItem-1").is_null());
}

// Only 1 means owned; any other value that is not 0 still blocks a purchase.
TEST_F(BadInput, UpgradeFlagOtherThanOneIsNeitherOwnedNorBuyable) {
  prefs().SetInt("shopItem-3", 2);
  prefs().SetInt("PlayerMoney", 100000);
  const auto d = Dump("load Shop-qz\ntap shopItem-3\n");
  EXPECT_NE(Object(d, "shopItem-3")["color"], nlohmann::json({0.0, 1.0, 0.0, 1.0}));
  EXPECT_TRUE(IsActive(d, "InsufficientCoinsPopup"));
  EXPECT_EQ(PrefOf(d, "PlayerMoney"), 100000);
}

// A game started in career mode without a record still pauses and leaves.
TEST_F(BadInput, CareerGameWithoutARecordStillPausesAndLeaves) {
  prefs().SetText("gameMode", "CAREER");
  auto d = Dump("load Game-qz\nstep 1\nkey down p\nframes 1\nkey up p\nframes 1\n");
  EXPECT_EQ(d["scene"], "Game-qz");
  EXPECT_TRUE(IsActive(d, "PausePlane"));
  d = Dump("tap Btn-Menu\nframes 1\n");
  EXPECT_EQ(d["scene"], "Menu-qz");
}

}  // namespace
}  // namespace sp::testing
