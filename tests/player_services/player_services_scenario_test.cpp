// Player services through the headless driver with the simulators: the
// sign-in page, the free-credit page's buttons, the menu's controls, focus
// changes around scene loads, and the driver commands' bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/j_all_calls.h"
#include "tests/notifications/notification_test_helpers.h"

namespace sp::testing {
namespace {

using nlohmann::json;

// Sends text commands to a headless driver and checks the JSON dump that comes back: preferences,
// objects, log lines and the effects of the commands just run. Taps stand for the player's
// presses; focus lost, a step and focus gained stand for a visit outside the game, in that order,
// since the gain is what judges a pending reward. Some tests also call JAllCalls::instance
// directly, which they do after the start commands have brought the services up. ToastTexts and
// Alpha pick the toast texts and an object's opacity out of a dump.
constexpr const char* kStart = "start\nstep 1";  // the services are switched on

std::vector<std::string> ToastTexts(const json& dump) {
  std::vector<std::string> texts;
  for (const json& e : EffectsOf(dump, "toast")) texts.push_back(e["text"]);
  return texts;
}

// Reads the fourth colour component, which the tests take as the sign of a button's state: 1 while
// it is enabled, less once it is disabled. The object must be in the dump, since the result of
// FindObject is dereferenced at once.
float Alpha(const json& dump, const std::string& object) {
  return (*FindObject(dump, object))["color"][3].get<float>();
}

class PlayerServicesScenario : public ::testing::Test {
 protected:
  // The free-credit page on show, as the ad display handler opens it.
  json OpenFreeCreditPage(const std::string& before = "") {
    // The extra commands are joined directly in front of the start command, so they must end with
    // a line break. Preferences set there are in place before the page starts.
    s.RunAndDump(before + kStart);
    JAllCalls::instance->ShowFreeCredit();
    return s.RunAndDump("step 0.1");
  }
  DriverSession s;
};

TEST_F(PlayerServicesScenario, SigningInFromTheSignInPagePaysOnceAndTheDialogNeedsAnAnswer) {
  s.RunAndDump("start\nstep 4.5\ntap Btn-Accept");
  // 0.9 s is still inside the second that follows configuring. The next run's 0.2 s bring it to
  // 1.1 s, so the dialog is open by the time it is answered.
  json d = s.RunAndDump("tap Btn-SignIn\nstep 0.9");
  EXPECT_TRUE(EffectsOf(d, "sign_in_dialog").empty()) << "the first sign-in only configures";
  d = s.RunAndDump("step 0.2\nsdk gs signin ok\nframes 1");
  ASSERT_EQ(EffectsOf(d, "sign_in_dialog").size(), 2u);  // opened, then answered
  EXPECT_EQ(d["prefs"]["Coins"], 250);
  EXPECT_EQ(d["prefs"]["IsSignInAtlasCreditGet"], "true");
  EXPECT_EQ(ToastTexts(d), std::vector<std::string>{"Successfully Get 250 Coins for Sign In"});

  d = s.RunAndDump("tap Btn-SignIn\nstep 0.1");
  EXPECT_TRUE(EffectsOf(d, "sign_in_dialog").empty()) << "signed in already: no dialog";
  EXPECT_EQ(d["prefs"]["Coins"], 250);
  const std::vector<json> answers = s.Run("sdk gs signin ok");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_NE(answers[0].dump().find("no sign-in dialog is open"), std::string::npos);
}

TEST_F(PlayerServicesScenario, ACancelledSignInPaysNothing) {
  s.RunAndDump("start\nstep 4.5\ntap Btn-Accept\ntap Btn-SignIn\nstep 1.1");
  const json d = s.RunAndDump("sdk gs signin cancel\nstep 0.1");
  EXPECT_FALSE(d["prefs"].contains("Coins"));
  EXPECT_FALSE(d["prefs"].contains("IsSignInAtlasCreditGet"));
}

TEST_F(PlayerServicesScenario, SpentRewardsDisableThePagesButtonsAndTheirTapsDoNothing) {
  // The group flag holds yes, which is not the exact text true, so its button stays enabled beside
  // the two spent ones.
  const json d = OpenFreeCreditPage(
      "pref set IsSubscribeChannel text true\npref set IsSignInAtlasCreditGet text true\n"
      "pref set IsWhatsAppGroupCreditGet text yes\n");
  for (const char* spent : {"FreeCreditSubscribe", "FreeCreditSignIn"})
    EXPECT_LT(Alpha(d, spent), 1) << spent;
  for (const char* open : {"FreeCreditWatch", "FreeCreditShare", "FreeCreditShareGroup"})
    EXPECT_EQ(Alpha(d, open), 1) << open;
  const json tapped = s.RunAndDump("tap FreeCreditSubscribe\ntap FreeCreditSignIn");
  EXPECT_TRUE(EffectsOf(tapped, "open_url").empty());
  EXPECT_TRUE(EffectsOf(tapped, "sdk").empty());
}

// Both returns come after one second. The first only asks again; the second pays 1000 and sets the
// flag, whereas a second quick return through the facade's OnYoutubeSubscribeBy sets it without
// coins.
TEST_F(PlayerServicesScenario, ThePagesSubscribePaysOnTheSecondQuickReturnAndDisablesItself) {
  OpenFreeCreditPage();
  json d = s.RunAndDump("tap FreeCreditSubscribe\nfocus lost\nstep 1\nfocus gained\nframes 1");
  ASSERT_EQ(EffectsOf(d, "open_url").size(), 1u);
  EXPECT_EQ(ToastTexts(d), std::vector<std::string>{"Must subscribe to channel, Try Again"});
  EXPECT_FALSE(d["prefs"].contains("Coins"));
  d = s.RunAndDump("tap FreeCreditSubscribe\nfocus lost\nstep 1\nfocus gained\nframes 1");
  EXPECT_EQ(ToastTexts(d),
            std::vector<std::string>{"You just rewarded 1,000 coins for subscribing our channel"});
  EXPECT_EQ(d["prefs"]["Coins"], 1000);
  EXPECT_EQ(d["prefs"]["IsSubscribeChannel"], "true");
  EXPECT_LT(Alpha(d, "FreeCreditSubscribe"), 1);
}

TEST_F(PlayerServicesScenario, AVideoPaysFiftyEachTimeItIsWatchedTwentySeconds) {
  OpenFreeCreditPage();
  const std::string watch = "tap FreeCreditWatch\nfocus lost\nstep ";
  json d = s.RunAndDump(watch + "19.9\nfocus gained\nframes 1");
  EXPECT_EQ(ToastTexts(d), std::vector<std::string>{"Must watch a video, Try again"});
  ASSERT_EQ(EffectsOf(d, "open_url").size(), 1u);
  EXPECT_NE(EffectsOf(d, "open_url")[0]["url"].get<std::string>().find("/watch?v="),
            std::string::npos);
  // 20 s is itself enough, while 19.9 s paid nothing. No flag stops a repeat: the second visit
  // takes the total from 50 to 100.
  for (int paid : {50, 100}) {
    d = s.RunAndDump(watch + "20\nfocus gained\nframes 1");
    EXPECT_EQ(d["prefs"]["Coins"], paid);
  }
  EXPECT_EQ(ToastTexts(d),
            std::vector<std::string>{"You just rewarded 50 coins for subscribing our channel"});
}

// Without a browser nothing is pending: a later focus return, however late, pays nothing.
TEST_F(PlayerServicesScenario, AnOutsidePageThatDidNotOpenLeavesNothingPending) {
  const struct {
    const char* leave;  // driver lines, or "facade" for the facade's subscribe request
    const char* pending;
  } cases[] = {{"tap FreeCreditWatch", "JFreeCredit"},
               {"tap FreeCreditSubscribe", "JFreeCredit"},
               {"facade", "JAllCalls"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leave);
    DriverSession session;
    session.RunAndDump(kStart);
    JAllCalls::instance->ShowFreeCredit();
    session.RunAndDump("step 0.1\nsdk browser off");
    const bool facade = std::string(c.leave) == "facade";
    if (facade) JAllCalls::instance->OnYoutubeSubscribeClick();
    json d = session.RunAndDump(facade ? "frames 1" : c.leave + std::string("\nframes 1"));
    EXPECT_TRUE(EffectsOf(d, "open_url").empty());
    const std::vector<json> notices = EffectsOf(d, "notice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]["text"].get<std::string>().rfind("The page could not be opened: ", 0), 0u);
    // The holder is looked up by component, because the cases differ in which one keeps the
    // pending type. It points into d and so must be used before the next run replaces d.
    const json* holder = nullptr;
    for (const json& o : d["objects"])
      if (o["components"].contains(c.pending)) holder = &o;
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ((*holder)["components"][c.pending]["freeCreditType"], "");

    // 30 s is longer than the 20 s a video needs and the 4 s that pay for a subscription in other
    // tests, so a short absence cannot be the reason that nothing is paid.
    d = session.RunAndDump("focus lost\nstep 30\nfocus gained\nframes 1");
    EXPECT_FALSE(d["prefs"].contains("Coins"));
    EXPECT_FALSE(d["prefs"].contains("IsSubscribeChannel"));
    EXPECT_TRUE(ToastTexts(d).empty());
  }
}

TEST_F(PlayerServicesScenario, ThePagesShareButtonsGoThroughTheFacadesRewards) {
  OpenFreeCreditPage();
  const json d =
      s.RunAndDump("tap FreeCreditShareGroup\nfocus lost\nstep 4\nfocus gained\nframes 1");
  ASSERT_EQ(EffectsOf(d, "share").size(), 1u);
  EXPECT_EQ(d["prefs"]["Coins"], 1000);
  EXPECT_LT(Alpha(d, "FreeCreditShareGroup"), 1) << "refreshed on the focus gain";
}

// The gain reaches the kept services whatever scene is loading.
TEST_F(PlayerServicesScenario, AFocusChangeAroundASceneLoadPaysOnceAndLosesNothing) {
  OpenFreeCreditPage();
  // The loss comes just before one scene load and the gain just before another, with 4 s between
  // them. The second loss and gain find the pending type already cleared, so the coins stay at
  // 200.
  s.RunAndDump("tap FreeCreditShare\nfocus lost\nload Menu-qz\nstep 4");
  json d = s.RunAndDump("focus gained\nload Game-qz\nframes 1\nfocus lost\nfocus gained\nframes 1");
  EXPECT_EQ(d["scene"], "Game-qz");
  EXPECT_EQ(d["prefs"]["Coins"], 200);
  EXPECT_EQ(d["prefs"]["IsWhatsAppNormalCreditGet"], "true");
  EXPECT_EQ(ToastTexts(d), std::vector<std::string>{"Successfully Rewarded 200 Coins"});
  EXPECT_EQ(Field(d, "ServicesRoot", "JAllCalls", "freeCreditType"), "");
}

TEST_F(PlayerServicesScenario, TheMenusControlsReachTheServices) {
  s.RunAndDump(std::string(kStart) + "\nload Menu-qz\nstep 2");
  const json d = s.RunAndDump(
      "tap Btn-Leaderboard\ntap Btn-Achievements\ntap Btn-Share\ntap Btn-FreeCoins\nstep 0.1");
  ASSERT_EQ(EffectsOf(d, "leaderboard").size(), 1u);
  // Posted scores use the same effect kind, so the call field is checked to tell an opened list
  // from a report.
  EXPECT_EQ(EffectsOf(d, "leaderboard")[0]["call"], "show");
  ASSERT_EQ(EffectsOf(d, "achievement").size(), 1u);
  EXPECT_EQ(EffectsOf(d, "achievement")[0]["call"], "show");
  EXPECT_EQ(EffectsOf(d, "share").size(), 1u);
  EXPECT_TRUE(Active(d, "FreeCreditPage"));
}

TEST_F(PlayerServicesScenario, TheMenusSubscribeButtonPaysAndDisablesItselfThroughThePage) {
  OpenFreeCreditPage();  // the page has started: it tells the buttons
  // The back key closes the page, which owned the input while it showed.
  const json menu =
      s.RunAndDump("key down Escape\nframes 1\nkey up Escape\nframes 1\nload Menu-qz\nstep 2");
  // The page counts as closed when it or its canvas is inactive; an object dumped without the
  // active key is taken as active, hence the default of true.
  EXPECT_FALSE(FindObject(menu, "FreeCreditPage")->value("active", true) &&
               FindObject(menu, "Canvas_Ads")->value("active", true));
  EXPECT_TRUE(HasLogLine(menu, "Subscribed Event Added"));
  EXPECT_EQ(Alpha(menu, "Btn-Subscribe"), 1);
  // The button disables itself through the event it joined in this scene, and it leaves that event
  // when the scene is replaced, as the log lines show.
  const json d = s.RunAndDump("tap Btn-Subscribe\nfocus lost\nstep 4\nfocus gained\nframes 1");
  EXPECT_EQ(d["prefs"]["Coins"], 1000);
  EXPECT_LT(Alpha(d, "Btn-Subscribe"), 1);
  const json left = s.RunAndDump("load Game-qz");
  EXPECT_TRUE(HasLogLine(left, "Subscribed Event Removed"));
}

TEST_F(PlayerServicesScenario, TheMenusSubscribeButtonStartsDisabledOnceRewarded) {
  // Nothing is subscribed during this test, so the button's disabled state can come only from the
  // stored flag.
  s.RunAndDump("pref set IsSubscribeChannel text true\n" + std::string(kStart));
  const json d = s.RunAndDump("load Menu-qz\nstep 2\ntap Btn-Subscribe");
  EXPECT_LT(Alpha(d, "Btn-Subscribe"), 1);
  EXPECT_TRUE(EffectsOf(d, "open_url").empty());
}

TEST_F(PlayerServicesScenario, TheBeaconCommandsSteerTheStartSequence) {
  // The two faults are set ahead of the start commands so that the start sequence meets them; the
  // token is delivered afterwards.
  const json d = s.RunAndDump("sdk beacon deps missing\nsdk beacon fetch fault\n" +
                              std::string(kStart) + "\nstep 2\nsdk beacon token abc-123\nframes 1");
  EXPECT_TRUE(HasLogLine(d, "Could not resolve all Beacon dependencies: missing"));
  EXPECT_TRUE(HasLogLine(d, "Faild."));
  EXPECT_TRUE(HasLogLine(d, "Received Registration Token: "));
  EXPECT_FALSE(HasLogLine(d, "abc-123"));
}

TEST_F(PlayerServicesScenario, BadSdkArgumentsAreClearErrors) {
  // These lines are sent without a start command, and a wrong word or a missing argument gives
  // exactly one answer, which carries an error.
  for (const char* line : {"sdk gs signin maybe", "sdk gs", "sdk beacon deps", "sdk beacon fetch",
                           "sdk beacon message onlysender"}) {
    const std::vector<json> answers = s.Run(line);
    ASSERT_EQ(answers.size(), 1u) << line;
    EXPECT_TRUE(answers[0].contains("error")) << answers[0].dump();
  }
}

}  // namespace
}  // namespace sp::testing
