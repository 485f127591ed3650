// Pause and resume in the game screen, and the controls of the pause and
// end-of-game panels.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "tests/screens/screens_fixture.h"

namespace sp::testing {
namespace {

class Pause : public ScreensTest {
 protected:
  // A career game of `seconds` with a goal out of reach.
  nlohmann::json StartGame(int seconds = 300) {
    prefs().SetText("gameMode", "CAREER");
    prefs().SetInt("careerLevelID", 1);
    prefs().SetInt("careerPrize", 100);
    prefs().SetInt("careerGoalBallance", 100000);
    prefs().SetInt("careerAvailableTime", seconds);
    prefs().SetInt("availableProducts", 1);
    prefs().SetInt("careerProduct_0", 1);
    return Dump("load Game-qz\nstep 1\n");
  }
  static int Page(const nlohmann::json& d) {
    return FieldOf(d, "PauseManager", "PauseManager", "currentPage").get<int>();
  }
  static int GameControllerId(const nlohmann::json& d) { return Object(d, "GameController")["id"]; }
};

constexpr const char* kEscape = "key down Escape\nframes 1\nkey up Escape\nframes 1\n";
constexpr const char* kP = "key down p\nframes 1\nkey up p\nframes 1\n";

// The back key acts when it comes up, `p` when it goes down.
TEST_F(Pause, BackKeyAndPTogglePauseKeepingTimeAndSound) {
  for (const char* key : {kEscape, kP}) {
    SCOPED_TRACE(key);
    FreshInstall();
    StartGame();
    auto d = Dump(key);
    EXPECT_EQ(Page(d), 1);
    EXPECT_EQ(d["timeScale"], 0.0);
    EXPECT_EQ(StaticOf(d, "PauseManager", "isPaused"), true);
    EXPECT_TRUE(IsActive(d, "PausePlane"));
    EXPECT_EQ(ListenerVolume(), 0);
    EXPECT_TRUE(LogHas(d, "Game in Paused..."));
    const double pausedAt = d["time"];
    EXPECT_EQ(Dump("step 2\n")["time"], pausedAt);

    d = Dump(key);
    EXPECT_EQ(Page(d), 0);
    EXPECT_EQ(d["timeScale"], 1.0);
    EXPECT_EQ(StaticOf(d, "PauseManager", "isPaused"), false);
    EXPECT_FALSE(IsActive(d, "PausePlane"));
    EXPECT_EQ(ListenerVolume(), 1);
    EXPECT_TRUE(LogHas(d, "Unpause"));
  }
}

TEST_F(Pause, EscapeGoingDownAloneDoesNotPause) {
  StartGame();
  EXPECT_EQ(Page(Dump("key down Escape\nframes 3\n")), 0);
}

TEST_F(Pause, PauseButtonAndResumeControl) {
  StartGame();
  auto d = Dump("tap PauseBtn\n");
  EXPECT_EQ(Page(d), 1);
  d = Dump("tap Btn-Resume\n");
  EXPECT_EQ(Page(d), 0);
  EXPECT_EQ(d["timeScale"], 1.0);
}

TEST_F(Pause, TapOnNothingOrAnotherObjectDoesNothing) {
  StartGame();
  auto d = Dump("tap Background\ntap MoneyText\n");
  EXPECT_EQ(Page(d), 0);
  EXPECT_EQ(d["timeScale"], 1.0);
}

// Time up: the continue offer stops the clock. A pause over it saves 0 and a
// resume gives 0 back; the pause button is ignored, the keys are not.
TEST_F(Pause, ContinueOfferKeepsTheClockStoppedAndIgnoresThePauseButton) {
  StartGame(3);
  auto d = Dump("step 2.5\n");
  ASSERT_TRUE(IsActive(d, "ContinueGamePlane"));
  ASSERT_EQ(d["timeScale"], 0.0);
  ASSERT_EQ(StaticOf(d, "MainGameController", "gameIsFinished"), true);

  d = Dump("tap PauseBtn\n");
  EXPECT_EQ(Page(d), 0);
  EXPECT_FALSE(IsActive(d, "PausePlane"));

  d = Dump(kP);
  EXPECT_EQ(Page(d), 1);
  EXPECT_TRUE(IsActive(d, "PausePlane"));
  EXPECT_EQ(FieldOf(d, "PauseManager", "PauseManager", "savedTimeScale"), 0.0);
  d = Dump(kEscape);
  EXPECT_EQ(Page(d), 0);
  EXPECT_EQ(d["timeScale"], 0.0);
  EXPECT_EQ(ListenerVolume(), 1);
}

TEST_F(Pause, PausePanelRestartAndMenuResumeFirst) {
  const struct {
    const char* control;
    const char* scene;
  } cases[] = {{"Btn-Restart", "Game-qz"}, {"Btn-Menu", "Menu-qz"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    FreshInstall();
    const int before = GameControllerId(StartGame());
    Dump(kP);
    auto d = Dump(std::string("tap ") + c.control + "\n");
    EXPECT_EQ(d["scene"], c.scene);
    EXPECT_EQ(ListenerVolume(), 1);
    EXPECT_EQ(d["timeScale"], 1.0);
    EXPECT_EQ(StaticOf(d, "PauseManager", "isPaused"), false);
    if (std::string(c.scene) == "Game-qz") {
      EXPECT_NE(GameControllerId(d), before);
    }
  }
}

// `r` is a restart like the panel's: a paused game comes back with its sound.
TEST_F(Pause, RKeyRestartsTheGame) {
  for (bool paused : {false, true}) {
    SCOPED_TRACE(paused);
    FreshInstall();
    const int before = GameControllerId(StartGame());
    if (paused) Dump(kP);
    const auto d = Dump("key down r\nframes 1\nkey up r\nframes 1\n");
    EXPECT_EQ(d["scene"], "Game-qz");
    EXPECT_NE(GameControllerId(d), before);
    EXPECT_EQ(d["timeScale"], 1.0);
    EXPECT_EQ(ListenerVolume(), 1);
    EXPECT_EQ(Page(d), 0);
  }
}

// A won level: the end panel's three ways out.
TEST_F(Pause, EndScreenLeavesForNextRestartOrMenu) {
  const struct {
    const char* control;
    const char* scene;
  } cases[] = {
      {"End-Next", "LevelSelection-qz"}, {"End-Restart", "Game-qz"}, {"End-Menu", "Menu-qz"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    FreshInstall();
    const int before = GameControllerId(StartGame());
    auto d = Dump("set MainGameController.totalMoneyMade 100000\nframes 2\n");
    ASSERT_TRUE(IsActive(d, "EndGamePlane"));
    ASSERT_TRUE(IsActive(d, "End-Next"));
    d = Dump(std::string("tap ") + c.control + "\n");
    EXPECT_EQ(d["scene"], c.scene);
    EXPECT_EQ(ListenerVolume(), 1);
    if (std::string(c.scene) == "Game-qz") {
      EXPECT_NE(GameControllerId(d), before);
    }
  }
}

// Declining the continue leaves the clock stopped behind the failure panel;
// the menu starts the clock again.
TEST_F(Pause, DeclinedContinueThenMenuRunsTheClockAgain) {
  StartGame(3);
  auto d = Dump("step 2.5\ntap CloseBtnCon\nframes 2\n");
  ASSERT_TRUE(IsActive(d, "EndGamePlane"));
  EXPECT_FALSE(IsActive(d, "ContinueGamePlane"));
  EXPECT_FALSE(IsActive(d, "End-Next"));
  EXPECT_EQ(d["timeScale"], 0.0);
  d = Dump("tap End-Menu\nframes 1\n");
  EXPECT_EQ(d["scene"], "Menu-qz");
  EXPECT_EQ(d["timeScale"], 1.0);
}

TEST_F(Pause, OfferControlsReachTheGameController) {
  StartGame(3);
  auto d = Dump("step 2.5\ntap ContinueGame\n");
  EXPECT_TRUE(LogHas(d, "contnue Game"));
  EXPECT_EQ(FieldOf(d, "GameController", "MainGameController", "watchType"), "CointinueSec");
}

}  // namespace
}  // namespace sp::testing
