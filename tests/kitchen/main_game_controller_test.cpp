// The game controller through the headless driver: clock, end checks in
// order, career prize and progress, the continue and extra-lives offers,
// seating, free play, and nonsense level records.
#include "kitchen/main_game_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kitchen/customer_controller.h"
#include "services/ad_controller_calls.h"
#include "services/service_registry.h"
#include "tests/common/driver_session.h"

namespace sp {
namespace {

// Drives the game screen through a headless session and checks how the controller reads its level
// record, keeps the clock, ends or continues a game, pays the prize and seats customers.
// Preferences are written first, and loading the scene starts a new game from them. Run() then
// advances the game and collects its log lines and sounds, which the tests compare along with the
// controller's state, the panels and the saved preferences. At 50 frames a second one frame is
// 0.02 s, and much of the expected arithmetic rests on that. The three texts below are matched
// against whole log lines.
constexpr const char* kTimeUp = "Time is up! You have failed :(";
constexpr const char* kWon = "Wow, You beat the level! :)";
constexpr const char* kFreeplayGoal =
    "Wow, You beat the goal in freeplay mode. But You can continue... :)";

// Each test owns its own session and hears of log lines and sounds only through Run(). Whatever a
// direct call such as OnCallBackVideo() logs therefore turns up at the next Run(), not at once.
// The static fields of MainGameController are not part of the session and are read directly.
class GameControllerTest : public ::testing::Test {
 protected:
  // Runs driver lines; every answer would be an error.
  void Run(const std::string& script) {
    for (const auto& answer : s->Run(script)) ADD_FAILURE() << answer.dump();
    // Log lines and effects are taken out of their queues on each run, so log and sounds keep
    // growing over the test until cleared.
    for (std::string& line : TakeLogLines()) log.push_back(std::move(line));
    for (const Effect& e : TakeEffects())
      if (e.kind == "sound")
        for (const auto& [key, value] : e.fields)
          if (key == "clip") sounds.push_back(std::get<std::string>(value));
  }
  // An empty optional leaves its preference unwritten, which is how the tests play a level record
  // with a missing value.
  void Career(std::optional<int> time, std::optional<int> goal) {
    s->prefs.SetText("gameMode", "CAREER");
    if (time) s->prefs.SetInt("careerAvailableTime", *time);
    if (goal) s->prefs.SetInt("careerGoalBallance", *goal);
  }
  // Frames until the game is finished; the count, or -1 after `limit`.
  int FramesUntilFinished(int limit = 10000) {
    // Counts from 1, so the result is the number of frames run, including the one that ended the
    // game.
    for (int frame = 1; frame <= limit; ++frame) {
      Run("frames 1");
      if (MainGameController::gameIsFinished) return frame;
    }
    return -1;
  }
  static MainGameController& Game() { return *MainGameController::_instance.get(); }
  // False for a missing object as well as for a hidden one, and for an active one under a hidden
  // parent.
  static bool Shown(const char* name) {
    ObjectRef o = FindByName(name);
    return o && o->ActiveInHierarchy();
  }
  static std::string Text(const char* name) {
    ObjectRef o = FindByName(name);
    return o && o->label ? o->label->text : "<none>";
  }
  static std::string Picture(const char* name) {
    ObjectRef o = FindByName(name);
    return o && o->look ? o->look->picture : "<none>";
  }
  int Logged(const std::string& line) const {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }
  int Played(const std::string& clip) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
  }
  // The seat flags say whether a seat is available, so the false ones are the taken ones.
  static int TakenSeats() {
    const auto& seats = Game().availableSeatForCustomers;
    return static_cast<int>(std::count(seats.begin(), seats.end(), false));
  }

  // A fresh run: new world, empty preferences, nothing logged or heard yet.
  void Fresh() {
    s.reset();  // the old world goes before the new one is made
    s = std::make_unique<testing::DriverSession>();
    log.clear();
    sounds.clear();
  }
  // The number of frames after loading a career level of `limit` seconds on
  // which its time runs out, from a run of its own.
  int TimeUpFrame(int limit) {
    // Replaces the current world, so callers start over with Fresh() afterwards. The frame number
    // carries over to a second run because both load the same limit and play the same frames.
    Fresh();
    Career(limit, 100);
    Run("load Game-qz");
    // 100 frames per second of limit is double the real 50, so the count cannot run out first.
    return FramesUntilFinished(100 * limit);
  }

  std::unique_ptr<testing::DriverSession> s = std::make_unique<testing::DriverSession>();
  std::vector<std::string> log;     // every log line so far
  std::vector<std::string> sounds;  // every clip started so far
};

// --- preparing a game ------------------------------------------------------------

TEST_F(GameControllerTest, ClassLevelStateIsInTheDumpUnderItsOwnNames) {
  Career(90, 400);
  const auto dump = s->RunAndDump("load Game-qz\nframes 1");
  const auto& statics = dump["statics"]["MainGameController"];
  for (const char* name :
       {"_instance", "canUseCandy", "gameMode", "gameTime", "requiredBalance", "globalTrashLoss",
        "deliveryQueueIsFull", "deliveryQueueItems", "deliveryQueueItemsContent", "totalMoneyMade",
        "gameIsFinished", "maxSlotState"})
    EXPECT_TRUE(statics.contains(name)) << name;
  EXPECT_EQ(statics["gameMode"], "CAREER");
  EXPECT_EQ(statics["requiredBalance"], 400);
  // One frame leaves 89.98 of the 90 s, and gameTime drops the fraction.
  EXPECT_EQ(statics["gameTime"], 89);
  EXPECT_EQ(statics["globalTrashLoss"], 15);
  EXPECT_EQ(statics["maxSlotState"], 6);
  EXPECT_EQ(statics["_instance"], testing::FindObject(dump, "GameController")->at("id"));
}

TEST_F(GameControllerTest, EveryGameStartsCleanWhateverTheLastOneLeft) {
  // Statics outlive a scene and a session, so leftovers are planted before the load to see them
  // reset.
  MainGameController::totalMoneyMade = 999;
  MainGameController::gameIsFinished = true;
  MainGameController::deliveryQueueItems = 4;
  MainGameController::deliveryQueueItemsContent = {1, 2, 3, 4};
  MainGameController::maxSlotState = 2;
  Run("load Game-qz");
  EXPECT_EQ(MainGameController::totalMoneyMade, 0);
  EXPECT_FALSE(MainGameController::gameIsFinished);
  EXPECT_EQ(MainGameController::deliveryQueueItems, 0);
  EXPECT_TRUE(MainGameController::deliveryQueueItemsContent.empty());
  EXPECT_EQ(MainGameController::maxSlotState, 6);
  EXPECT_EQ(TargetFrameRate(), 50);
  EXPECT_FALSE(Shown("End-Next"));
  Run("frames 1");
  EXPECT_FALSE(MainGameController::deliveryQueueIsFull);
}

TEST_F(GameControllerTest, DecorationsShowExactlyTheOwnedUpgrades) {
  s->prefs.SetInt("shopItem-1", 1);
  s->prefs.SetInt("shopItem-2", 2);  // owned means 1
  Run("load Game-qz");
  EXPECT_TRUE(Shown("Decoration1"));
  EXPECT_FALSE(Shown("Decoration2"));
  EXPECT_FALSE(Shown("Decoration3"));
}

TEST_F(GameControllerTest, CandyIsOfferedInFreePlayAndInCareerOnlyWhenTheLevelSaysOne) {
  // A null mode writes no level record at all, which is free play. In career a 2 or a missing
  // value counts as no: only exactly 1 allows candy.
  const struct {
    const char* mode;
    std::optional<int> canUseCandy;
    bool offered;
  } cases[] = {{nullptr, std::nullopt, true},
               {"CAREER", 1, true},
               {"CAREER", 0, false},
               {"CAREER", 2, false},
               {"CAREER", std::nullopt, false}};
  for (const auto& c : cases) {
    Fresh();
    if (c.mode) Career(60, 100);
    if (c.canUseCandy) s->prefs.SetInt("canUseCandy", *c.canUseCandy);
    Run("load Game-qz");
    EXPECT_EQ(MainGameController::canUseCandy, c.offered)
        << (c.mode ? c.mode : "no mode") << " " << c.canUseCandy.value_or(-1);
  }
}

// --- the clock and the career end ------------------------------------------------

TEST_F(GameControllerTest, CareerFailsWithLessThanASecondLeftAndTheClockStopsAtOneSecond) {
  Career(3, 100);
  Run("load Game-qz");
  int lastWholeSecondsLeft = -1;
  // The four seconds only stop the loop if the level never ends. The value kept is the gameTime
  // from before the last frame, so it shows that the game ran on as long as a whole second was
  // left.
  while (!MainGameController::gameIsFinished && TimeSinceSceneLoad() < 4) {
    lastWholeSecondsLeft = MainGameController::gameTime;
    Run("frames 1");
  }
  ASSERT_TRUE(MainGameController::gameIsFinished);
  EXPECT_GE(lastWholeSecondsLeft, 1);
  // The level ends with a fraction of a second unspent. Cutting it off gives gameTime 0, while the
  // display rounds it up to 00 : 01.
  const double left = 3 - TimeSinceSceneLoad();
  EXPECT_GT(left, 0);
  EXPECT_LT(left, 1);
  EXPECT_EQ(MainGameController::gameTime, 0);
  EXPECT_EQ(Text("TimeText"), "00 : 01");
  EXPECT_EQ(Game().remainingTime, "00 : 01");
  EXPECT_EQ(Logged(kTimeUp), 1);
  EXPECT_TRUE(Shown("ContinueGamePlane"));
  EXPECT_FALSE(Shown("EndGamePlane"));
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_EQ(sounds, std::vector<std::string>{"time_end"});

  const double stoppedAt = TimeSinceSceneLoad();
  // With the time scale at 0 these five seconds pass without moving the scene clock, so no second
  // time-up can be logged.
  Run("step 5");
  EXPECT_EQ(TimeSinceSceneLoad(), stoppedAt);
  EXPECT_EQ(Text("TimeText"), "00 : 01");
  EXPECT_EQ(Logged(kTimeUp), 1);
}

TEST_F(GameControllerTest, ClockTextIsMinutesThenSecondsRoundedUp) {
  Career(125, 100);
  Run("load Game-qz\nframes 1");
  EXPECT_EQ(Text("TimeText"), "02 : 05");  // 124.98 s left
  EXPECT_EQ(MainGameController::gameTime, 124);
  // 124.98 - 65 = 59.98 s are left, which rounds up to 60 and must carry over into a minute rather
  // than show 00 : 60.
  Run("step 65");
  EXPECT_EQ(Text("TimeText"), "01 : 00");
  EXPECT_EQ(Game().minutes, 1);
  EXPECT_EQ(Game().seconds, 0);
  EXPECT_EQ(Text("MoneyText"), "$0");
  EXPECT_EQ(Text("MissionText"), "$100");
  MainGameController::totalMoneyMade = -15;  // trash losses may take it below 0
  Run("frames 1");
  EXPECT_EQ(Text("MoneyText"), "$-15");
}

TEST_F(GameControllerTest, ContinueGivesSixtySecondsOnceThenTheNextTimeUpFails) {
  Career(3, 100);
  Run("load Game-qz");
  ASSERT_GT(FramesUntilFinished(), 0);
  ASSERT_TRUE(Shown("ContinueGamePlane"));

  // Choosing the offer only notes which reward is pending; the time is added when the video
  // callback comes.
  Run("tap ContinueGame");
  EXPECT_EQ(Game().watchType, "CointinueSec");
  // No video service in this run: the request is dropped, the offer stays.
  EXPECT_EQ(Logged("JAdsBridge.ShowRewardVideo skipped: JAllCalls not present"), 1);
  Run("step 2");
  EXPECT_TRUE(Shown("ContinueGamePlane"));
  EXPECT_EQ(TimeScale(), 0);

  // The note left by the tap tells the callback to add 60 s, giving 3 + 60 = 63, and is cleared so
  // that a second callback adds nothing.
  Game().OnCallBackVideo();  // the video was watched to the end
  Run("frames 1");
  EXPECT_FALSE(Shown("ContinueGamePlane"));
  EXPECT_FALSE(MainGameController::gameIsFinished);
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_EQ(Game().availableTime, 63);
  EXPECT_EQ(Game().watchType, "");
  EXPECT_EQ(Logged("availableTime63"), 1);
  EXPECT_EQ(Logged("careerAvailableTime3"), 1);
  // A little over 2 s were played before the stop, so just under 61 of the 63 are left and the
  // display rounds up.
  EXPECT_EQ(Text("TimeText"), "01 : 01");

  sounds.clear();
  const int frames = FramesUntilFinished();
  // From just under 61 s left down to just under 1 is close to 60 s, or 3000 frames; the bounds
  // are 2950 and 3050.
  EXPECT_GT(frames, 59 * 50);
  EXPECT_LT(frames, 61 * 50);
  EXPECT_EQ(Logged(kTimeUp), 2);
  EXPECT_FALSE(Shown("ContinueGamePlane"));  // no second offer
  EXPECT_TRUE(Shown("EndGamePlane"));
  EXPECT_FALSE(Shown("End-Next"));
  EXPECT_EQ(Picture("EndGameStatus"), "end_level_failed");
  EXPECT_EQ(TimeScale(), 1);  // the kitchen runs on behind the panel
  EXPECT_EQ(Logged("JAdsBridge.ShowAdAt skipped: JAllCalls not present"), 1);
  EXPECT_EQ(sounds, std::vector<std::string>{"time_end"});
  // The lose clip follows the end by about two seconds: silent at 1.9, heard by 2.1.
  Run("step 1.9");
  EXPECT_EQ(Played("lose"), 0);
  Run("step 0.2");
  EXPECT_EQ(sounds, (std::vector<std::string>{"time_end", "lose"}));
  EXPECT_EQ(s->prefs.GetInt("userLevelAdvance"), 0);
}

TEST_F(GameControllerTest, LivesAndTimeRunningOutTogetherShowBothOffersLivesFirst) {
  const int timeUpFrame = TimeUpFrame(3);
  ASSERT_GT(timeUpFrame, 0);
  Fresh();
  Career(3, 100);
  // Stops one frame short of the time-up, so the lives set to 0 below are noticed on the very
  // frame on which the time runs out too.
  Run("load Game-qz\nframes " + std::to_string(timeUpFrame - 1));
  ASSERT_FALSE(MainGameController::gameIsFinished);
  Game().inCorrectOrderCount = 0;
  Run("frames 1");
  EXPECT_EQ(log, (std::vector<std::string>{"Game Over", kTimeUp}));
  EXPECT_TRUE(Shown("AdLivesPanel"));
  EXPECT_TRUE(Shown("ContinueGamePlane"));
  EXPECT_TRUE(Game().GameContinueShown);
  EXPECT_EQ(TimeScale(), 0);
}

TEST_F(GameControllerTest, ExtraLivesByVideoRestoreThreeAndCanBeBoughtAgain) {
  Career(100, 100);
  Run("load Game-qz\nstep 1");
  for (int round = 1; round <= 2; ++round) {
    Game().inCorrectOrderCount = 0;
    Run("frames 1");
    EXPECT_EQ(Logged("Game Over"), round);
    ASSERT_TRUE(Shown("AdLivesPanel"));
    EXPECT_FALSE(Shown("ContinueGamePlane"));
    EXPECT_EQ(TimeScale(), 0);
    if (round == 1) {
      EXPECT_EQ(sounds, std::vector<std::string>{"time_end"});
    }

    Run("tap adLives");
    EXPECT_EQ(Game().watchType, "Lives");
    Game().OnCallBackVideo();
    EXPECT_EQ(Game().inCorrectOrderCount, 3);
    EXPECT_EQ(Text("LivesText"), "3");
    EXPECT_EQ(Game().watchType, "");
    EXPECT_FALSE(MainGameController::gameIsFinished);
    EXPECT_EQ(TimeScale(), 1);
    Run("frames 1");
    EXPECT_FALSE(Shown("AdLivesPanel"));
    EXPECT_FALSE(MainGameController::gameIsFinished);
  }
  const int left = MainGameController::gameTime;
  Run("step 2");
  EXPECT_EQ(MainGameController::gameTime, left - 2);  // the clock runs again
}

TEST_F(GameControllerTest, AVideoCallbackWithNoRewardPendingChangesNothing) {
  Career(100, 100);
  Run("load Game-qz\nstep 1");
  Game().inCorrectOrderCount = 0;
  Run("frames 1");
  // Neither an empty note, an unknown one nor the right word in the wrong case is taken for the
  // pending "Lives".
  for (const char* pending : {"", "Coins", "lives"}) {
    Game().watchType = pending;
    Game().OnCallBackVideo();
    EXPECT_EQ(Game().watchType, pending);
    EXPECT_EQ(Game().inCorrectOrderCount, 0) << pending;
    EXPECT_TRUE(MainGameController::gameIsFinished) << pending;
    EXPECT_EQ(TimeScale(), 0) << pending;
  }
}

TEST_F(GameControllerTest, ClosingAnOfferFailsTheLevelWithTheKitchenFrozen) {
  const struct {
    const char* offer;
    const char* close;
  } cases[] = {{"ContinueGamePlane", "CloseBtnCon"}, {"AdLivesPanel", "CloseBtnAd"}};
  for (const auto& c : cases) {
    const bool livesOffer = std::string(c.close) == "CloseBtnAd";
    Fresh();
    // A 2 s limit runs out just after 1 s, within the 2.5 s played here. The lives case gets 50 s
    // so that only the lives can end it.
    Career(livesOffer ? 50 : 2, 100);
    Run("load Game-qz\nstep 1");
    if (livesOffer) Game().inCorrectOrderCount = 0;
    Run("step 1.5");
    ASSERT_TRUE(Shown(c.offer)) << c.offer;
    // Drops the time_end of the offer itself, so the one expected below comes from closing it.
    sounds.clear();

    Run(std::string("tap ") + c.close);
    EXPECT_FALSE(Shown("ContinueGamePlane")) << c.close;
    EXPECT_FALSE(Shown("AdLivesPanel")) << c.close;
    EXPECT_TRUE(Shown("EndGamePlane")) << c.close;
    EXPECT_FALSE(Shown("End-Next")) << c.close;
    EXPECT_EQ(Picture("EndGameStatus"), "end_level_failed") << c.close;
    EXPECT_EQ(TimeScale(), 0) << c.close;
    Run("step 5");
    EXPECT_EQ(sounds, std::vector<std::string>{"time_end"}) << c.close;
    SetTimeScale(1);  // the lose clip waits on the game clock
    Run("step 2.1");
    EXPECT_EQ(sounds, (std::vector<std::string>{"time_end", "lose"})) << c.close;
  }
}

// --- winning ---------------------------------------------------------------------

TEST_F(GameControllerTest, ACareerWinPaysExactlyThePrizeAndAdvancesOnlyWhenBehind) {
  // Progress moves by one step, not to the level played: at 0 a win on level 3 gives 1. Equal or
  // higher progress stays as it is, as 5 does after level 1, and a missing record counts as 0.
  const struct {
    std::optional<int> advance;
    int level;
    int advanceAfter;
  } cases[] = {{2, 3, 3}, {0, 3, 1}, {5, 1, 5}, {3, 3, 3}, {std::nullopt, 1, 1}};
  for (const auto& c : cases) {
    Fresh();
    Career(60, 100);
    s->prefs.SetInt("careerPrize", 120);
    s->prefs.SetInt("careerLevelID", c.level);
    s->prefs.SetInt("PlayerMoney", 500);
    if (c.advance) s->prefs.SetInt("userLevelAdvance", *c.advance);
    // The 250 made only serve to pass the goal of 100: the purse becomes 500 + 120 = 620, not 870.
    Run("load Game-qz\nstep 3\nset MainGameController.totalMoneyMade 250\nframes 1");
    const std::string label =
        std::to_string(c.advance.value_or(-1)) + " " + std::to_string(c.level);
    EXPECT_TRUE(MainGameController::gameIsFinished) << label;
    EXPECT_EQ(s->prefs.GetInt("PlayerMoney"), 620) << label;  // the money made is not added
    EXPECT_EQ(s->prefs.GetInt("userLevelAdvance"), c.advanceAfter) << label;
    EXPECT_TRUE(Shown("EndGamePlane")) << label;
    EXPECT_TRUE(Shown("End-Next")) << label;
    EXPECT_EQ(Picture("EndGameStatus"), "end_level_complete") << label;
    EXPECT_EQ(TimeScale(), 1) << label;
    Run("step 3");
    EXPECT_EQ(s->prefs.GetInt("PlayerMoney"), 620) << label;  // paid once
    EXPECT_EQ(s->prefs.GetInt("userLevelAdvance"), c.advanceAfter) << label;
  }
}

TEST_F(GameControllerTest, AWinIsLoggedAndSoundsOnce) {
  Career(60, 100);
  Run("load Game-qz\nstep 3\nset MainGameController.totalMoneyMade 100\nframes 1\nstep 3");
  EXPECT_EQ(Logged(kWon), 1);
  EXPECT_EQ(sounds, std::vector<std::string>{"win"});
  EXPECT_EQ(Logged("JAdsBridge.ShowAdAt skipped: JAllCalls not present"), 1);
}

// The goal met on the very frame the truncated clock first reads 0 (the
// display still shows 00 : 01) wins; one frame later the time is already up.
TEST_F(GameControllerTest, TheGoalMetOnTheFrameTheClockFirstReadsZeroWins) {
  const int timeUpFrame = TimeUpFrame(4);
  ASSERT_GT(timeUpFrame, 0);
  const struct {
    int offset;  // frames after the time-up frame at which the goal is met
    int gameTime;
    bool won;
  } cases[] = {{-1, 1, true}, {0, 0, true}, {1, 0, false}};
  for (const auto& c : cases) {
    Fresh();
    Career(4, 100);
    s->prefs.SetInt("careerPrize", 50);
    s->prefs.SetInt("careerLevelID", 1);
    // The money is set after timeUpFrame - 1 + offset frames and seen on the next, so the offset
    // counts from the time-up frame itself. At +1 the game is already over when the money comes.
    Run("load Game-qz\nframes " + std::to_string(timeUpFrame - 1 + c.offset));
    MainGameController::totalMoneyMade = 100;
    Run("frames 1");
    EXPECT_TRUE(MainGameController::gameIsFinished) << c.offset;
    EXPECT_EQ(MainGameController::gameTime, c.gameTime) << c.offset;
    EXPECT_EQ(Shown("EndGamePlane"), c.won) << c.offset;
    EXPECT_EQ(Shown("ContinueGamePlane"), !c.won) << c.offset;
    EXPECT_EQ(s->prefs.GetInt("PlayerMoney"), c.won ? 50 : 0) << c.offset;
    EXPECT_EQ(s->prefs.GetInt("userLevelAdvance"), c.won ? 1 : 0) << c.offset;
    if (c.gameTime == 0) {
      EXPECT_EQ(Text("TimeText"), "00 : 01") << c.offset;
    }
  }
}

// --- free play ---------------------------------------------------------------------

TEST_F(GameControllerTest, FreePlayCountsUpAndNeverEnds) {
  Run("load Game-qz");
  EXPECT_EQ(MainGameController::gameMode, "FREEPLAY");
  EXPECT_EQ(MainGameController::requiredBalance, 10000);
  EXPECT_EQ(Logged("GameTime0"), 1);
  // 125.5 s cut down give 125, rounded up 126, which is 2 minutes and 6 seconds.
  Run("step 125.5");
  EXPECT_EQ(MainGameController::gameTime, 125);
  EXPECT_EQ(Text("TimeText"), "02 : 06");
  EXPECT_EQ(Text("MissionText"), "$10000");

  Game().inCorrectOrderCount = -2;  // wrong deliveries never end free play
  MainGameController::totalMoneyMade = 10000;
  Run("frames 3");
  EXPECT_EQ(Logged(kFreeplayGoal), 3);  // every frame while the goal is met
  EXPECT_EQ(Played("win"), 1);          // the clip restarts only once it has stopped
  EXPECT_FALSE(MainGameController::gameIsFinished);
  for (const char* panel : {"EndGamePlane", "ContinueGamePlane", "AdLivesPanel"})
    EXPECT_FALSE(Shown(panel)) << panel;
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_FALSE(s->prefs.HasKey("PlayerMoney"));
  Run("step 600");
  EXPECT_FALSE(MainGameController::gameIsFinished);
  EXPECT_EQ(MainGameController::gameTime, 725);
  EXPECT_EQ(Text("TimeText"), "12 : 06");
}

// --- seating -----------------------------------------------------------------------

TEST_F(GameControllerTest, TheFirstCustomerComesAfterTwoSecondsThenOneEveryEleven) {
  Run("load Game-qz");
  // Guests that never leave, so only the controller frees or takes seats.
  Game().customers = {MakeTemplate(ObjectTemplate{.name = "Guest", .tag = "customer"})};
  // The waits bracket the arrivals: none at 1.9 s, one at 2.1, still one at 12.8 and two at 13.2,
  // so the second comes at about 2 + 11 = 13.
  Run("step 1.9");
  EXPECT_EQ(TakenSeats(), 0);
  Run("step 0.2");
  EXPECT_EQ(TakenSeats(), 1);
  EXPECT_EQ(FindAllWithTag("customer").size(), 1u);
  Run("step 10.7");  // 12.8 s
  EXPECT_EQ(TakenSeats(), 1);
  Run("step 0.4");  // 13.2 s
  EXPECT_EQ(TakenSeats(), 2);
  EXPECT_EQ(FindAllWithTag("customer").size(), 2u);
}

TEST_F(GameControllerTest, WithEverySeatTakenNobodyComesUntilOneFrees) {
  Run("load Game-qz");
  Game().availableSeatForCustomers.assign(6, false);
  Run("step 5");
  EXPECT_TRUE(FindAllWithTag("customer").empty());
  EXPECT_TRUE(Game().freeSeatIndex.empty());
  EXPECT_TRUE(Game().canCreateNewCustomer);  // still waiting for a seat

  // The arrival is long overdue, so the customer comes on the first frame with a free seat instead
  // of after another full pause.
  Game().availableSeatForCustomers[4] = true;
  Run("frames 1");
  const auto customers = FindAllWithTag("customer");
  ASSERT_EQ(customers.size(), 1u);
  EXPECT_FALSE(Game().availableSeatForCustomers[4]);
  // The list still names seat 4 although it is now taken: it holds what was free before the seat
  // was given away.
  EXPECT_EQ(Game().freeSeatIndex, std::vector<int>{4});
  const auto* customer = customers[0]->GetComponent<CustomerController>();
  ASSERT_NE(customer, nullptr);
  EXPECT_EQ(customer->mySeat, 4);
  EXPECT_EQ(customer->destination.x, Game().seatPositions[4].x);
  EXPECT_FALSE(Game().canCreateNewCustomer);
}

TEST_F(GameControllerTest, WithNoCustomerTemplatesNobodyComesAndNothingBreaks) {
  Run("load Game-qz");
  Game().customers.clear();
  Run("step 2.1");
  EXPECT_TRUE(FindAllWithTag("customer").empty());
  EXPECT_EQ(TakenSeats(), 0);
  EXPECT_FALSE(Game().canCreateNewCustomer);  // the arrival pause runs as usual
  const std::string noTemplates =
      "createCustomer: the controller has no customer templates; nobody comes";
  EXPECT_EQ(Logged(noTemplates), 1);
  // The first attempt was due at 2 s and the next at 13; the total here is 13.1.
  Run("step 11");
  EXPECT_EQ(Logged(noTemplates), 2);  // once per arrival, not per frame
  EXPECT_EQ(TakenSeats(), 0);
}

// --- with the services root -----------------------------------------------------

std::vector<std::string> g_pageAds;
// Stands in for the ad service and writes down just two calls, page ads by their name and rewarded
// videos by a fixed text, in one list so that their order shows.
struct PageAdRecorder : AdControllerCalls {
  void ShowAd(const std::string& at) override { g_pageAds.push_back(at); }
  bool ShowRewardedAdAltas() override { return false; }
  void ShowLoadingAds() override {}
  void ShowDirectAds() override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  void GiveRewards() override { g_pageAds.push_back("rewarded video"); }
  bool IsAdsdisable() override { return false; }
  std::string ImagePathUrl() override { return ""; }
};
PageAdRecorder g_recorder;

TEST_F(GameControllerTest, WithTheFacadeTheEndsAskForTheirPageAdsAfterTheirDelay) {
  // The registry is static and would carry the recorder into later tests, so its old content is
  // kept for the last line.
  const auto saved = ServiceRegistry::adController;
  ServiceRegistry::adController.Fill([]() -> AdControllerCalls* { return &g_recorder; });
  g_pageAds.clear();
  Career(60, 100);
  Run("start\nload Game-qz\nstep 3\nset MainGameController.totalMoneyMade 100\nframes 1");
  ASSERT_TRUE(MainGameController::gameIsFinished);
  // The page ad comes on the 23rd frame after the win, at 0.46 s, and not yet at 0.44.
  Run("frames 22");  // 0.44 s
  EXPECT_TRUE(g_pageAds.empty());
  Run("frames 1");
  EXPECT_EQ(g_pageAds, std::vector<std::string>{"levelCom"});

  g_pageAds.clear();
  Career(2, 100);
  // The same session loads again without Fresh(), so what the start line set up stays in place.
  // The 2 s limit runs out after about 1 s.
  Run("load Game-qz\nstep 2");
  ASSERT_TRUE(Shown("ContinueGamePlane"));
  Run("tap ContinueGame");
  // With the facade present the tap leads to a rewarded video request; the exact list shows that
  // the time-up had asked for no page ad before it.
  EXPECT_EQ(g_pageAds, std::vector<std::string>{"rewarded video"});
  ServiceRegistry::adController = saved;
}

// --- nonsense level records -----------------------------------------------------

TEST_F(GameControllerTest, AnUnknownModeIsPlayedAsFreePlay) {
  for (const char* mode : {"career", "BANANA", ""}) {
    Fresh();
    Career(5, 100);
    // Overwrites the mode Career() wrote but leaves its 5 s limit and goal of 100, which must be
    // ignored: 30.5 s pass and the game goes on.
    s->prefs.SetText("gameMode", mode);
    Run("load Game-qz\nstep 30.5");
    EXPECT_EQ(MainGameController::gameMode, "FREEPLAY") << mode;
    EXPECT_EQ(MainGameController::requiredBalance, 10000) << mode;
    EXPECT_EQ(MainGameController::gameTime, 30) << mode;
    EXPECT_FALSE(MainGameController::gameIsFinished) << mode;
  }
  Fresh();
  s->prefs.SetInt("gameMode", 1);  // not even a text
  Run("load Game-qz\nframes 1");
  EXPECT_EQ(MainGameController::gameMode, "FREEPLAY");
}

TEST_F(GameControllerTest, ANegativeOrMissingTimeLimitEndsAtOnceWithTheContinueOffer) {
  // Both records end up as a limit of 0. The 999 below only labels failures of the missing one.
  for (std::optional<int> time : {std::optional<int>{-30}, std::optional<int>{}}) {
    Fresh();
    Career(time, 100);
    Run("load Game-qz\nframes 1");
    const int label = time.value_or(999);
    EXPECT_EQ(Game().availableTime, 0) << label;
    EXPECT_TRUE(MainGameController::gameIsFinished) << label;
    EXPECT_TRUE(Shown("ContinueGamePlane")) << label;
    EXPECT_EQ(Text("TimeText"), "00 : 00") << label;
    // The extension counts from the corrected 0, not from -30: 0 + 60 = 60. After 30.02 s 29.98
    // are left, cut to 29.
    Game().ContinueGameByWatch();
    EXPECT_EQ(Game().availableTime, 60) << label;
    Run("step 30");
    EXPECT_FALSE(MainGameController::gameIsFinished) << label;
    EXPECT_EQ(MainGameController::gameTime, 29) << label;
  }
}

TEST_F(GameControllerTest, AGoalOfZeroOrLessStillNeedsASale) {
  // Each of these goals is raised to 1, so the starting balance of 0 cannot meet it and a single
  // dollar does.
  for (std::optional<int> goal :
       {std::optional<int>{0}, std::optional<int>{-50}, std::optional<int>{}}) {
    Fresh();
    Career(10, goal);
    s->prefs.SetInt("careerPrize", 75);
    Run("load Game-qz\nstep 3");
    const int label = goal.value_or(999);
    EXPECT_EQ(MainGameController::requiredBalance, 1) << label;
    EXPECT_FALSE(MainGameController::gameIsFinished) << label;  // no win for nothing
    EXPECT_EQ(Text("MissionText"), "$1") << label;
    MainGameController::totalMoneyMade = 1;
    Run("frames 1");
    EXPECT_TRUE(Shown("EndGamePlane")) << label;
    EXPECT_EQ(s->prefs.GetInt("PlayerMoney"), 75) << label;
  }
}

TEST_F(GameControllerTest, NonsensePrizesAndLimitsNeitherWrapNorTakeMoney) {
  const struct {
    // A negative prize takes nothing, and a sum past INT_MAX stops there: INT_MAX - 10 + 100 would
    // otherwise overflow the int.
    int money, prize, moneyAfter;
  } cases[] = {{500, -40, 500}, {INT_MAX - 10, 100, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX}};
  for (const auto& c : cases) {
    Fresh();
    Career(10, 10);
    s->prefs.SetInt("careerPrize", c.prize);
    s->prefs.SetInt("PlayerMoney", c.money);
    Run("load Game-qz\nframes 5\nset MainGameController.totalMoneyMade 10\nframes 1");
    EXPECT_TRUE(Shown("EndGamePlane")) << c.prize;
    EXPECT_EQ(s->prefs.GetInt("PlayerMoney"), c.moneyAfter) << c.money << " " << c.prize;
  }
  Fresh();
  Career(INT_MAX, 10);
  Run("load Game-qz\nframes 1");
  EXPECT_FALSE(MainGameController::gameIsFinished);
  // Sixty more seconds on top of INT_MAX keep the limit at INT_MAX instead of wrapping to a
  // negative one.
  Game().ContinueGameByWatch();
  EXPECT_EQ(Game().availableTime, INT_MAX);
}

}  // namespace
}  // namespace sp
