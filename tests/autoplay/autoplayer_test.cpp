// The autoplayer plays career level 1 through the headless driver, with the
// same pointer lines the window's script player turns into mouse events.
#include "tools/autoplayer/autoplayer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/common/driver_session.h"
#include "tools/autoplayer/autoplay_skill.h"

namespace sp {
namespace {

// One run to play. The seed feeds both the session and the player, so a failing pair can be played
// again.
struct Game {
  const char* skill;
  uint64_t seed;
};

class AutoplayerLevelOne : public ::testing::TestWithParam<Game> {};

TEST_P(AutoplayerLevelOne, WinsThroughTheDriver) {
  const Game game = GetParam();
  testing::DriverSession session(nullptr, game.seed);
  // Sets the career progress to 0 before the level page loads, so that a win must raise it to 1.
  session.Run("pref set userLevelAdvance int 0\nload LevelSelection-qz\n");
  Autoplayer player(*AutoplaySkill::Named(game.skill), game.seed, 1);
  // Each turn sends the player's next pointer lines to the driver. Any answer is reported as a
  // failure, and the 200 s limit, on the player's own clock, stops a game that never ends.
  while (!player.Finished() && player.Seconds() < 200)
    for (const auto& answer : session.Run(Autoplayer::DriverLines(player.Next())))
      ADD_FAILURE() << answer.dump();
  // Sends no further commands, only asks for the state the last step left.
  const nlohmann::json dump = session.RunAndDump("");

  ASSERT_TRUE(player.Finished());
  EXPECT_EQ(dump["scene"], "Game-qz");
  EXPECT_EQ(dump["prefs"]["userLevelAdvance"], 1) << "the game itself counts the win";
  EXPECT_EQ(player.Ending().panel, PanelSight::Won);
  EXPECT_GE(player.Ending().money, player.Ending().goal);
  EXPECT_EQ(player.Ending().goal, 300);
  EXPECT_EQ(player.Ending().lives, 3);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayerLevelOne,
                         ::testing::Values(Game{"perfect", 1}, Game{"perfect", 2},
                                           Game{"perfect", 3}, Game{"casual", 4}));

}  // namespace
}  // namespace sp
