// One player's loop through every screen: start-up, menu, career, won levels,
// the shop, and the bought decoration in the next game.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "flow/shop_item_properties.h"
#include "scenes/career_levels.h"
#include "tests/common/paced_autoplay.h"
#include "tests/screens/screens_fixture.h"

namespace sp::testing {
namespace {

// Level 1 is played by hand; the next two are won by setting the money made,
// which is what the served customers add to.
constexpr const char* kWinTheLevel = "set MainGameController.totalMoneyMade 100000\nframes 2\n";

using WholeLoop = ScreensTest;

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
    if (id == 1)
      PlayUntilTheGameEnds(session(), 0.75, id, CareerLevels()[0].careerAvailableTime);
    else
      Run(kWinTheLevel);
    d = Dump();
    if (id == 1) {  // won by the customers' payments, within the time
      int paid = 0;
      for (const auto& line : d["log"]) {
        const std::string text = line;
        if (text.rfind("FinalMoney: ", 0) == 0) paid += std::stoi(text.substr(12));
      }
      EXPECT_GE(paid, CareerLevels()[0].careerGoalBallance);
      EXPECT_EQ(StaticOf(d, "MainGameController", "totalMoneyMade"), paid);
      EXPECT_GT(StaticOf(d, "MainGameController", "gameTime").get<int>(), 0);
    }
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
