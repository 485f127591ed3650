// JBeaconManager over the stand-in analytics SDK: the start sequence, the
// answers that come on the SDK's threads and reach the main loop, the event
// counters and the messaging handlers.
#include "player_services/j_beacon_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/player_services/player_services_fixture.h"

namespace sp::testing {
namespace {

// Logs "frame N" in every frame step: the main loop's own lines.
class FrameLogger : public ComponentOf<FrameLogger> {
 public:
  static constexpr const char* kClassName = "FrameLogger";
  // A test below finds the frame's number by cutting off the six characters of "frame ", so the
  // two must change together.
  void Step() override { Log("frame " + std::to_string(FrameCount())); }
};

// Gives each test the scene and two labels that the manager writes to, but not the manager itself.
// A test calls Start for that, after any Sdk().Command that has to be in force from the beginning.
class BeaconTest : public PlayerServicesTest {
 protected:
  void SetUp() override {
    PlayerServicesTest::SetUp();
    Build();
    ObjectTemplate token{.name = "TokenText"};
    // The dash marks a label nobody has written to, so a test can tell untouched from changed.
    token.label = Label{.text = "-"};
    tokenLabel = Instantiate(token);
    ObjectTemplate message{.name = "MessageText"};
    message.label = Label{.text = "-"};
    messageLabel = Instantiate(message);
  }
  // The manager's object switched on, as the ad display handler does.
  JBeaconManager& Start() {
    ObjectTemplate tpl{.name = "BeaconManager"};
    // The labels are handed over while the object is being made, so the manager has them before
    // its start sequence goes on in later frames.
    tpl.With<JBeaconManager>([this](JBeaconManager& m) {
      m.tokenText = tokenLabel;
      m.messgeText = messageLabel;
    });
    object = Instantiate(tpl);
    return *object->GetComponent<JBeaconManager>();
  }
  static BeaconSdkSimulator& Sdk() { return *BeaconSdkSimulator::Installed(); }
  // Turns each analytics effect into one line: the first field's value alone, then the others as
  // name=value, such as "save_failed percent=1". The first field must hold a string, or std::get
  // throws.
  static std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const Effect& e : Taken("analytics")) {
      std::string line = std::get<std::string>(e.fields[0].second);
      for (size_t i = 1; i < e.fields.size(); ++i)
        line += " " + e.fields[i].first + "=" +
                std::visit(
                    [](const auto& v) {
                      // A stream writes 0.5 as "0.5", where std::to_string would give "0.500000".
                      std::ostringstream text;
                      text << v;
                      return text.str();
                    },
                    e.fields[i].second);
      out.push_back(line);
    }
    return out;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  ObjectRef tokenLabel, messageLabel, object;
};

TEST_F(BeaconTest, EventsCarryTheirParametersAndTheRunsCounters) {
  JBeaconManager& m = Start();
  Frames(1);
  TakeEffects();
  // The counter belongs to the event's name: the second "save_failed" carries 2, while "daily"
  // starts at 1 again.
  m.AnalyticEventError("save_failed");
  m.AnalyticEventError("save_failed");
  m.AnalyticEventClaimReward("daily");
  m.AnalyticEventProgress(0.5f);
  m.AnalyticEventScore(1200);
  m.AnalyticEventLevelUp(7);
  m.AnalyticEvent1();
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"save_failed percent=1", "save_failed percent=2",
                                      "daily percent=1", "progress percent=0.5",
                                      "post_score score=1200", "level_up level=7", "login"}));
}

TEST_F(BeaconTest, CountersStartAgainInAFreshRun) {
  Start().AnalyticEventError("e");
  TakeEffects();
  CloseRuntime();
  // The new run gets the same prefs, so a counter that was saved there would show up as percent=2.
  InitRuntime({.prefs = &prefs});
  Build();
  Start().AnalyticEventError("e");
  EXPECT_EQ(Events(), std::vector<std::string>{"e percent=1"});
}

TEST_F(BeaconTest, TheFetchFinishesOnAWorkerAndItsLineComesBetweenFramesOnTheMainLoop) {
  Instantiate(ObjectTemplate{.name = "Frames"}.With<FrameLogger>());
  Start();
  // At 50 frames a second the fetch ends around frame 75, which leaves a few frames to see its
  // line and the one after it.
  Frames(50 + 30);  // the fetch starts after 1 s and takes 0.5 s
  const std::vector<std::string> lines = TakeLogLines();
  const auto done = std::find(lines.begin(), lines.end(), "Completed.");
  ASSERT_NE(done, lines.end());
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Completed."), 1);
  // The line needs a neighbour on either side, because done[-1] and done[1] are read below.
  ASSERT_NE(done, lines.begin());
  ASSERT_NE(done + 1, lines.end());
  // Handed over in one frame's first step: after the last frame's line,
  // before the next frame's.
  const int before = std::stoi(done[-1].substr(6));
  // If the line before is "frame 75", the one after must be "frame 76": no frame was logged twice
  // or skipped around the handover.
  EXPECT_EQ(done[1], "frame " + std::to_string(before + 1));
  EXPECT_NE(Sdk().lastWorker(), std::this_thread::get_id());
  // A default id would mean that no worker ever ran, and the check above would pass for that
  // reason alone.
  EXPECT_NE(Sdk().lastWorker(), std::thread::id());
  std::vector<std::string> calls;
  for (const Effect& e : Taken("sdk")) {
    calls.push_back(std::get<std::string>(FieldOf(e, "call")));
    if (calls.back() == "set_defaults") {
      EXPECT_EQ(FieldOf(e, "propertyname_int"), EffectValue(int64_t{3}));
    }
    if (calls.back() == "fetch") {
      EXPECT_EQ(FieldOf(e, "cacheExpiration"), EffectValue(0.0));
    }
  }
  // The whole sequence is compared, so order counts: the defaults are set before the fetch, and
  // activation comes last. The dependency check is expected twice.
  EXPECT_EQ(calls, (std::vector<std::string>{"check_dependencies", "check_dependencies",
                                             "create_default_app", "messaging_handlers",
                                             "set_defaults", "fetch", "activate"}));
}

TEST_F(BeaconTest, AFaultedFetchLogsFaildAndStillActivates) {
  // An empty answer means that the command was accepted. It is given before Start so that the
  // fetch already finds the fault in place.
  ASSERT_EQ(Sdk().Command("fetch fault"), "");
  Start();
  Frames(80);
  const std::vector<std::string> lines = TakeLogLines();
  EXPECT_TRUE(Has(lines, "Faild."));
  EXPECT_FALSE(Has(lines, "Completed."));
  bool activated = false;
  for (const Effect& e : Taken("sdk"))
    activated = activated || FieldOf(e, "call") == EffectValue(std::string("activate"));
  // Activation follows the end of the fetch, whether that succeeded or not.
  EXPECT_TRUE(activated);
}

TEST_F(BeaconTest, AnUnavailableDependencyIsLoggedByBothChecksAndNoAppIsMade) {
  ASSERT_EQ(Sdk().Command("deps outdated"), "");
  JBeaconManager& m = Start();
  EXPECT_FALSE(JBeaconManager::instance) << "set at the end of the start sequence";
  Frames(80);
  EXPECT_TRUE(JBeaconManager::instance.get() == &m);
  const std::vector<std::string> lines = TakeLogLines();
  // Two checks run at the start and each logs the failure for itself, hence a count of 2.
  EXPECT_EQ(
      std::count(lines.begin(), lines.end(), "Could not resolve all Beacon dependencies: outdated"),
      2);
  EXPECT_FALSE(Sdk().appCreated());
  EXPECT_TRUE(Has(lines, "Completed.")) << "the other steps still run";
  EXPECT_EQ(m.defaults.size(), 1u);
}

TEST_F(BeaconTest, TheTokenIsShownWithoutItsValueAndAMessageBySenderOnly) {
  Start();
  EXPECT_EQ(Sdk().Command("token tok-SECRET-123"), "no messaging handlers are registered yet");
  // 51 frames take the start sequence just past its first second; by then the messaging handlers
  // are registered and the same command is accepted.
  Frames(51);
  // Drops the lines of the start, so that the ones read below come from the token and the message
  // alone.
  TakeLogLines();
  ASSERT_EQ(Sdk().Command("token tok-SECRET-123"), "");
  ASSERT_EQ(Sdk().Command("message maker-news Burgers half price"), "");
  EXPECT_EQ(tokenLabel->label->text, "-") << "nothing touches game state on the SDK's thread";
  // The answers are held until the main loop's next frame, so a single frame is enough to bring
  // both to the labels.
  Frames(1);
  EXPECT_EQ(tokenLabel->label->text, "Token ");
  EXPECT_EQ(messageLabel->label->text, "Message Text maker-news");
  const std::vector<std::string> lines = TakeLogLines();
  EXPECT_TRUE(Has(lines, "Received Registration Token: "));
  EXPECT_TRUE(Has(lines, "Received a new message from: maker-news"));
  // Neither the token's value nor the message's body may reach the log; the sender's name may.
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    EXPECT_EQ(line.find("half price"), std::string::npos) << line;
  }
  // Effects are searched for the token as well. Only fields that hold strings can contain it, so
  // the others are passed over.
  for (const Effect& e : TakeEffects())
    for (const auto& [key, value] : e.fields)
      if (const auto* text = std::get_if<std::string>(&value)) {
        EXPECT_EQ(text->find("SECRET"), std::string::npos) << key;
      }
}

TEST_F(BeaconTest, BadDriverArgumentsAreRefusedWithoutChangingAnything) {
  for (const char* args : {"deps", "deps fine", "fetch maybe", "token", "message alone", "reset"})
    EXPECT_NE(Sdk().Command(args), "") << args;
  Start();
  // A normal run afterwards shows that the refused commands left nothing behind: had "fetch maybe"
  // set a fault, "Completed." would be missing.
  Frames(80);
  EXPECT_TRUE(Has(TakeLogLines(), "Completed."));
}

}  // namespace
}  // namespace sp::testing
