// What the end panel says, the stars a career win earns and the map shows,
// and the pause that a lost focus brings.
#include <gtest/gtest.h>

#include <string>

#include "tests/screens/screens_fixture.h"

namespace sp::testing {
namespace {

// Plays career level 1 through scripts and reads the outcome from the state that each Dump
// returns. WinLevel1After opens the level from the map, lets time pass, then sets the money above
// the goal so that the game ends as a win. Scene and stored values carry over from one Dump to the
// next, so a later script goes on where the earlier one stopped.
class EndPanel : public ScreensTest {
 protected:
  // Career level 1 from the map (120 s, goal $300, prize $100; two stars
  // from 75 s left, three from 80 s), won after `seconds` of play.
  nlohmann::json WinLevel1After(double seconds) {
    Dump("load LevelSelection-qz\nstep 0.5\ntap Level-1\nstep 0.5\n");
    return Dump("step " + std::to_string(seconds) +
                "\nset MainGameController.totalMoneyMade 350\nframes 2\n");
  }
  static std::string Summary(const nlohmann::json& d) { return LabelOf(d, "EndSummary"); }
  static double X(const nlohmann::json& d, const std::string& name) {
    return Object(d, name)["pos"][0];
  }
};

TEST_F(EndPanel, AWinShowsMoneyPrizeTimeLeftAndItsStars) {
  const auto d = WinLevel1After(10);
  EXPECT_TRUE(IsActive(d, "End-Next"));
  // 120 s less 10 s played leaves 110 s, shown as 01 : 50 and well past the 80 s needed for three
  // stars.
  EXPECT_EQ(Summary(d), "Money made $350 of $300\nPrize paid $100   Time left 01 : 50");
  EXPECT_EQ(PrefOf(d, "careerStars_1"), 3);
}

TEST_F(EndPanel, StarsFollowTheSecondsLeftAndTheBestIsKept) {
  // About 73, 78, 73 and 90 s are left, which earns 1, 2, 1 and 3 stars. Stored values stay
  // between the games, so the third earns 1 while the best remains 2.
  const struct {
    double played;
    int stars;  // earned in this game
    int best;   // kept after it
  } games[] = {{47, 1, 1}, {42, 2, 2}, {47, 1, 2}, {30, 3, 3}};
  for (const auto& g : games) {
    SCOPED_TRACE(g.played);
    const auto d = WinLevel1After(g.played);
    EXPECT_EQ(PrefOf(d, "careerStars_1"), g.best);
    int gold = 0;
    for (int i = 1; i <= 3; ++i) {
      const nlohmann::json& star = Object(d, "EndStar" + std::to_string(i));
      EXPECT_TRUE(star.value("active", false));
      gold += star["color"][0] == 1.0;
    }
    EXPECT_EQ(gold, g.stars);
  }
}

TEST_F(EndPanel, TheMapShowsTheBestStarsOnWonLevelsOnly) {
  // Progress 2 opens levels 1 to 3, but only level 1 gets a star record here.
  prefs().SetInt("userLevelAdvance", 2);
  prefs().SetInt("careerStars_1", 2);
  const auto d = Dump("load LevelSelection-qz\nstep 0.5\n");
  EXPECT_TRUE(IsActive(d, "LevelStar-1-1"));
  EXPECT_EQ(Object(d, "LevelStar-1-2")["color"][0], 1.0);
  EXPECT_LT(Object(d, "LevelStar-1-3")["color"][0], 0.5) << "a star not won";
  EXPECT_FALSE(IsActive(d, "LevelStar-2-1")) << "an open level not won yet";
  EXPECT_FALSE(IsActive(d, "LevelStar-9-1")) << "a locked level";
  EXPECT_TRUE(IsActive(d, "LockIcon-9"));
  EXPECT_EQ(LabelOf(d, "LockedNumber-9"), "9");
  EXPECT_EQ(LabelOf(d, "LevelLabel-9"), "Locked");
  EXPECT_FALSE(IsActive(d, "LockIcon-1"));
}

TEST_F(EndPanel, AFailureSaysWhyAndRetryAndMenuCloseUpWithoutNext) {
  Dump("load LevelSelection-qz\nstep 0.5\ntap Level-1\nstep 0.5\n");
  auto d = Dump("step 121\ntap CloseBtnCon\nframes 2\n");
  EXPECT_TRUE(IsActive(d, "EndGamePlane"));
  EXPECT_FALSE(IsActive(d, "End-Next"));
  EXPECT_EQ(Summary(d), "Time is up before the goal\nMoney made $0 of $300");
  // Positions that add up to zero lie mirrored around x = 0.
  EXPECT_FLOAT_EQ(X(d, "End-Restart") + X(d, "End-Menu"), 0) << "not centred";
  EXPECT_FALSE(IsActive(d, "EndStar1"));
  EXPECT_TRUE(PrefOf(d, "careerStars_1").is_null());

  FreshInstall();
  d = Dump("load LevelSelection-qz\nstep 0.5\ntap Level-1\nstep 3\n");
  const int game = Object(d, "GameController")["id"];
  // The script names the object by its id from the dump. Zero means no lives left, not a game
  // without mistakes.
  d = Dump("set #" + std::to_string(game) +
           " MainGameController.inCorrectOrderCount 0\nframes 2\ntap CloseBtnAd\nframes 2\n");
  EXPECT_EQ(Summary(d), "Out of lives: three wrong orders\nMoney made $0 of $300");
}

TEST_F(EndPanel, LosingTheFocusPausesALevelButNotAnEndedOne) {
  Dump("load LevelSelection-qz\nstep 0.5\ntap Level-1\nstep 3\n");
  auto d = Dump("focus lost\nframes 1\n");
  EXPECT_TRUE(IsActive(d, "PausePlane"));
  EXPECT_EQ(d["timeScale"], 0.0);
  const double pausedAt = d["time"];
  d = Dump("focus gained\nstep 2\n");
  // With the time scale at 0 the two stepped seconds add nothing, so the times match exactly.
  EXPECT_EQ(d["time"], pausedAt) << "coming back leaves the pause for the player to end";
  d = Dump("tap Btn-Resume\nframes 2\n");
  EXPECT_FALSE(IsActive(d, "PausePlane"));

  // The level has to be resumed first, or the pause plane from the first focus loss would still be
  // up.
  d = Dump("set MainGameController.totalMoneyMade 350\nframes 2\nfocus lost\nframes 1\n");
  EXPECT_TRUE(IsActive(d, "EndGamePlane"));
  EXPECT_FALSE(IsActive(d, "PausePlane"));
}

}  // namespace
}  // namespace sp::testing
