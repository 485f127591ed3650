// One career game of level 1, chosen on the career map and played by the
// autoplayer from the first customer to the win.
#include <gtest/gtest.h>

#include "kitchen/main_game_controller.h"
#include "scenes/career_levels.h"
#include "tests/kitchen/kitchen_session.h"
#include "tools/autoplayer/autoplayer.h"

namespace sp::testing {
namespace {

// Plays a whole career game in a single test: preferences and seed are set, level 1 is entered
// through the career map, an autoplayer supplies the driver lines move by move, and the final dump
// is compared with the level's own goal and prize.
class KitchenLevel1 : public KitchenTest {};

TEST_F(KitchenLevel1, AScriptedGameIsWonAndPaysThePrizeOnce) {
  const CareerLevel& level = CareerLevels()[0];
  const int savedMoney = 250;
  Run("seed 7\npref set PlayerMoney int " + std::to_string(savedMoney) +
      "\npref set userLevelAdvance int 0\n");
  StartCareerLevel(level.levelID);
  ASSERT_EQ(MainGameController::gameMode, "CAREER");
  ASSERT_EQ(MainGameController::requiredBalance, level.careerGoalBallance);

  Autoplayer player(*AutoplaySkill::Named("perfect"), 7, level.levelID);
  // The clock is the second way out, so a player that never finishes cannot keep the loop running
  // past the level's time.
  while (!player.Finished() && MainGameController::gameTime > 0)
    Run(Autoplayer::DriverLines(player.Next()));
  Run("step 3\n");  // the end panel stays; nothing more is paid

  // This is the first dump of the session, so its log covers the whole game, and the prize in it
  // is read after three further seconds.
  const nlohmann::json dump = Dump();
  EXPECT_EQ(dump["prefs"]["PlayerMoney"], savedMoney + level.levelPrize);
  EXPECT_EQ(dump["prefs"]["userLevelAdvance"], level.levelID);
  EXPECT_GE(dump["statics"]["MainGameController"]["totalMoneyMade"], level.careerGoalBallance);
  EXPECT_TRUE(FindObject(dump, "EndGamePlane")->at("active").get<bool>());
  EXPECT_TRUE(FindObject(dump, "End-Next")->at("active").get<bool>());

  int patties = 0, drinks = 0, wins = 0, wrong = 0;
  for (const auto& entry : dump["log"]) {
    const std::string line = entry.get<std::string>();
    // Each comparison adds 1 or 0.
    patties += line.rfind("Landed on Plate in: ", 0) == 0;
    drinks += line.find(" received a side-request, ID: ") != std::string::npos;
    wins += line == "Wow, You beat the level! :)";
    wrong += line == "Order is not correct.";
  }
  EXPECT_GE(patties, 3) << "each burger of level 1 holds a grilled patty";
  EXPECT_GE(drinks, 1) << "drinks were asked for and served";
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace sp::testing
