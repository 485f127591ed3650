// One player's loop through every screen: start-up, menu, career, won levels,
// the shop, and the bought decoration in the next game.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "flow/shop_item_properties.h"
#include "scenes/career_levels.h"
#include "tests/screens/screens_fixture.h"

namespace sp::testing {
namespace {

using WholeLoop = ScreensTest;

// Until the grill exists no burger can be built by pointer, so a level is won
// by setting the money made, which is what a served customer adds to.
constexpr const char* kWinTheLevel =
    "step 3\nset MainGameController.totalMoneyMade 100000\nframes 2\n";

TEST_F(WholeLoop, StartCareerWinsShopAndTheDecorationInTheNextGame) {
  auto d = Dump("start\nstep 4.1\ntap Btn-Accept\ntap Btn-Guest\nstep 3.1\n");
  ASSERT_EQ(d["scene"], "Menu-qz");
  d = Dump("tap Button-02\nstep 1.1\n");
  ASSERT_EQ(d["scene"], "LevelSelection-qz");

  int prizes = 0;
  for (int id = 1; id <= 3; ++id) {
    SCOPED_TRACE(id);
    const std::string level = "Level-" + std::to_string(id);
    d = Dump("step 0.2\ntap " + level + "\nstep 0.3\n");
    ASSERT_EQ(d["scene"], "Game-qz");
    EXPECT_EQ(PrefOf(d, "careerLevelID"), id);
    d = Dump(kWinTheLevel);
    ASSERT_TRUE(IsActive(d, "End-Next"));
    prizes += CareerLevels()[id - 1].levelPrize;
    EXPECT_EQ(PrefOf(d, "userLevelAdvance"), id);
    EXPECT_EQ(PrefOf(d, "PlayerMoney"), prizes);

    d = Dump("tap End-Next\nstep 0.2\n");
    ASSERT_EQ(d["scene"], "LevelSelection-qz");
    EXPECT_EQ(LabelOf(d, "LevelLabel-" + std::to_string(id + 1)), std::to_string(id + 1));
    EXPECT_EQ(LabelOf(d, "LevelLabel-" + std::to_string(id + 2)), "Locked");
  }

  d = Dump("tap BackButton\nstep 0.2\n");
  ASSERT_EQ(d["scene"], "Menu-qz");
  EXPECT_EQ(LabelOf(d, "PlayerMoney"), "Coins: $" + std::to_string(prizes));
  d = Dump("tap Button-03\nstep 1.1\ntap shopItem-1\nstep 1.1\n");
  ASSERT_EQ(d["scene"], "Shop-qz");
  EXPECT_EQ(PrefOf(d, "shopItem-1"), 1);
  ObjectRef item = FindByName("shopItem-1");
  ASSERT_TRUE(item);
  EXPECT_EQ(PrefOf(d, "PlayerMoney"), prizes - item->GetComponent<ShopItemProperties>()->itemPrice);

  d = Dump("tap closepopup\ntap BackButton\nstep 0.2\ntap Button-01\nstep 1.1\nframes 1\n");
  ASSERT_EQ(d["scene"], "Game-qz");
  EXPECT_EQ(PrefOf(d, "gameMode"), "FREEPLAY");
  EXPECT_TRUE(IsActive(d, "Decoration1"));
  EXPECT_FALSE(IsActive(d, "Decoration2"));
  EXPECT_FALSE(IsActive(d, "Decoration3"));
}

}  // namespace
}  // namespace sp::testing
