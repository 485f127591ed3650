// The ad display through the headless driver with the simulated networks:
// requests, reloads, the rewarded-video order, the reward reaching the game,
// the third network's texts and the bad inputs around them.
#include <gtest/gtest.h>

#include <string>

#include "ads/ads_data_helper_component.h"
#include "ads/j_atlas_ads.h"
#include "ads/j_vista_ads.h"
#include "kitchen/main_game_controller.h"
#include "platform/sdk/ad_screen.h"
#include "services/config/j_ads.h"
#include "services/j_all_calls.h"
#include "tests/common/driver_session.h"

namespace sp {
namespace {

using nlohmann::json;
using testing::DriverSession;
using testing::FindObject;

// The start-up scene with its services; the configuration request fails (no
// network), so the built-in text applies: rewarded videos on, country empty.
constexpr const char* kStart = "start\nstep 0.1\n";

// A career game with 3 s on the clock and a goal out of reach, loaded once
// the services run; 4 s later its time is up and the continue offer shows.
constexpr const char* kCareerTimeUp =
    "pref set gameMode text CAREER\n"
    "pref set careerAvailableTime int 3\n"
    "pref set careerGoalBallance int 5000\n"
    "start\nstep 0.5\nload Game-qz\nstep 4\n";

// Effects of one kind; for "sdk" also of one network and one call or event.
int Count(const json& dump, const std::string& kind, const std::string& sdk = "",
          const std::string& callOrEvent = "") {
  // A dump lists the effects since the previous dump, not since the start. Tests rely on this: a
  // count of 0 after an earlier 1 means that nothing new was sent.
  int n = 0;
  for (const json& e : dump["effects"]) {
    if (e["kind"] != kind) continue;
    // value() with a default lets effects that carry no "sdk" field be passed over instead of
    // throwing.
    if (!sdk.empty() && e.value("sdk", "") != sdk) continue;
    // A record is judged by its "call" if it has one and by its "event" otherwise, so one argument
    // serves both requests and callbacks.
    if (!callOrEvent.empty() && e.value("call", e.value("event", "")) != callOrEvent) continue;
    ++n;
  }
  return n;
}

bool Active(const json& dump, const std::string& name) {
  const json* o = FindObject(dump, name);
  return o && (*o)["active"].get<bool>();
}

// Returns a reference into the dump, which must outlive it. The static empty object gives the
// reference something lasting to bind to when the controller is absent.
const json& Controller(const json& dump) {
  static const json none = json::object();
  const json* o = FindObject(dump, "GameController");
  return o ? (*o)["components"]["MainGameController"] : none;
}

// Matches any part of a line, so a test can name just the telling words.
bool Logged(const json& dump, const std::string& text) {
  for (const json& line : dump["log"])
    if (line.get<std::string>().find(text) != std::string::npos) return true;
  return false;
}

// Atlas() and Vista() dereference singletons that the start-up scene creates, so a test runs
// kStart or kCareerTimeUp before using them.
class AdsDisplay : public ::testing::Test {
 protected:
  JAtlasAds& Atlas() { return *JAtlasAds::instance.get(); }
  JVistaAds& Vista() { return *JVistaAds::instance.get(); }
  DriverSession s;
};

// --- main network: requests and reloads ------------------------------------------

TEST_F(AdsDisplay, InterstitialHasOneRequestUnderWayAndIsReplacedOnlyOnTheNextShow) {
  // The delay has to be set before kStart, because start-up itself sends the first request.
  json dump = s.RunAndDump(std::string("sdk atlas delay 5\n") + kStart);
  ASSERT_EQ(Count(dump, "sdk", "atlas", "create_interstitial"), 1);
  EXPECT_FALSE(Atlas().ShowInterstitialAd());  // still loading
  EXPECT_FALSE(Atlas().ShowInterstitialAd());
  // Both refused shows fell into the loading time; the zero counts below prove that neither queued
  // another request.
  dump = s.RunAndDump("step 5");
  EXPECT_EQ(Count(dump, "sdk", "atlas", "create_interstitial"), 0);
  EXPECT_EQ(Count(dump, "sdk", "atlas", "load"), 0);

  ASSERT_TRUE(Atlas().ShowInterstitialAd());
  ASSERT_NE(AdScreen::Current(), nullptr);
  // 10 s is twice the load delay, so a preload begun on closing would have shown up by now.
  dump = s.RunAndDump("step 1\nsdk close\nstep 10");
  EXPECT_EQ(Count(dump, "sdk", "atlas", "destroy"), 1);
  EXPECT_FALSE(Atlas().isInterstitialAdLoading);
  EXPECT_EQ(Count(dump, "sdk", "atlas", "load"), 0) << "a shown ad is not preloaded again";

  EXPECT_FALSE(Atlas().ShowInterstitialAd()) << "the request that replaces it shows nothing";
  // Just past the 5 s delay, so the replacement requested by the refused show is ready.
  dump = s.RunAndDump("step 5.1");
  EXPECT_EQ(Count(dump, "sdk", "atlas", "create_interstitial"), 1);
  EXPECT_TRUE(Atlas().ShowInterstitialAd());
}

TEST_F(AdsDisplay, FailedLoadIsRetriedOnlyByTheNextShowRequest) {
  // Fill is switched off ahead of start-up so that both of its requests, interstitial and
  // rewarded, fail.
  json dump = s.RunAndDump(std::string("sdk atlas fill off\n") + kStart + "step 2");
  EXPECT_EQ(Count(dump, "sdk", "atlas", "failed_to_load"), 2);  // interstitial and rewarded
  EXPECT_FALSE(Atlas().isInterstitialAdLoading);
  EXPECT_TRUE(
      Logged(dump, "HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
  dump = s.RunAndDump("step 30");
  EXPECT_EQ(Count(dump, "sdk", "atlas", "load"), 0) << "no timer-driven retry";

  s.RunAndDump("sdk atlas fill on");
  // Returns false because nothing is ready, yet this call is what starts the new request, as the
  // loading flag shows next.
  EXPECT_FALSE(Atlas().ShowInterstitialAd());
  EXPECT_TRUE(Atlas().isInterstitialAdLoading);
  s.RunAndDump("step 1.1");
  EXPECT_TRUE(Atlas().ShowInterstitialAd());
}

TEST_F(AdsDisplay, TwoSkipVideoRequestsBeforeTheFirstLoadsSendOneRequest) {
  s.RunAndDump(kStart);
  EXPECT_FALSE(Atlas().ShowSkipVideo());
  EXPECT_FALSE(Atlas().ShowSkipVideo());
  // The dump taken after kStart already consumed the start-up request, so the one create counted
  // here comes from the two calls above.
  const json dump = s.RunAndDump("step 1.1");
  ASSERT_EQ(Count(dump, "sdk", "atlas", "create_interstitial"), 1);
  for (const json& e : dump["effects"])
    if (e.value("call", "") == "create_interstitial") {
      // The unit id tells a skippable video from an ordinary interstitial, since both are made by
      // the same create_interstitial call.
      EXPECT_EQ(e["unit"], JAds::atlasAndroidvideoId());
    }
  EXPECT_TRUE(Atlas().ShowSkipVideo());
}

TEST_F(AdsDisplay, ReinitializedRewardedVideoReportsOneViewOnce) {
  s.RunAndDump(kStart + std::string("step 1.1"));
  // Initialising again must not stack up handlers: if each call added its own, a single view would
  // be reported several times.
  Atlas().InitializeRewardedVideo();
  Atlas().InitializeRewardedVideo();
  s.RunAndDump("step 1.1");
  ASSERT_TRUE(Atlas().ShowRewardedVideoAd());
  const json dump = s.RunAndDump("step 1\nsdk close\nstep 0.1");
  EXPECT_EQ(Count(dump, "sdk", "atlas", "rewarded"), 1);
  EXPECT_EQ(Count(dump, "reward_report"), 1);
}

TEST_F(AdsDisplay, BannerIsRequestedOnTheFirstShowAndHidden) {
  s.RunAndDump(kStart);
  // 0 means that no banner view exists yet; start-up does not create one.
  EXPECT_EQ(Atlas().bannerView, 0);
  Atlas().ShowBanner();
  EXPECT_TRUE(Logged(s.RunAndDump("step 1.1"), "HandleAdLoaded event received"));
  EXPECT_TRUE(AdScreen::BannerShown());
  Atlas().HideBanner();
  EXPECT_FALSE(AdScreen::BannerShown());
  Atlas().ShowBanner();
  // An empty script advances nothing and only collects the effects of the direct calls above.
  const json dump = s.RunAndDump("");
  EXPECT_TRUE(AdScreen::BannerShown());
  // The create call belongs to the first show and was consumed by the dump above, so 0 here means
  // the hidden view is reused.
  EXPECT_EQ(Count(dump, "sdk", "atlas", "create_banner"), 0);
}

// --- rewarded-video order ----------------------------------------------------------

struct CountryCase {
  const char* country;
  bool atlasFill;
  bool vistaReady;
  const char* shows;  // network of the card on screen; "" for none
};

// Each row fixes the country and which networks can serve, and names the network whose card must
// appear.
class RewardedOrder : public AdsDisplay, public ::testing::WithParamInterface<CountryCase> {};

TEST_P(RewardedOrder, CountryDecidesWhichNetworkIsAskedFirst) {
  const CountryCase& c = GetParam();
  // These settings go in front of kStart because the networks are first asked for ads during
  // start-up.
  std::string script = c.atlasFill ? "" : "sdk atlas fill off\n";
  if (!c.vistaReady) script += "sdk vista ready rewardedVideo off\n";
  s.RunAndDump(script + kStart + "step 1.1");
  // Written straight into the parsed data, after start-up has filled it and before the request
  // reads it.
  AdsDataHelperComponent::Data()->visitorDetail.country = c.country;
  Vista().GiveRewardsByVista();
  const json dump = s.RunAndDump("");
  const AdScreen::Card* card = AdScreen::Current();
  EXPECT_EQ(card ? card->network : "", c.shows);
  if (std::string(c.shows) == "atlas") {
    // The right card alone would not prove the order, as the other network could have been asked
    // first and refused; no show call to it does.
    EXPECT_EQ(Count(dump, "sdk", "vista", "show"), 0) << "the video network is not asked";
  }
  if (!card) {
    // With no card on screen the close command is answered with one message, which confirms that
    // neither network showed anything.
    EXPECT_EQ(s.Run("sdk close").size(), 1u) << "nothing to close";
    EXPECT_EQ(Count(s.RunAndDump("step 0.1"), "reward_report"), 0);
  }
}

// The country is compared without regard to case. "INDIA" asks atlas first; "InDia" with atlas
// unfilled falls through to vista; "France" gets vista although atlas is ready too. When neither
// can serve, no card appears and no reward is reported.
INSTANTIATE_TEST_SUITE_P(Countries, RewardedOrder,
                         ::testing::Values(CountryCase{"india", true, true, "atlas"},
                                           CountryCase{"INDIA", true, true, "atlas"},
                                           CountryCase{"InDia", false, true, "vista"},
                                           CountryCase{"india", false, false, ""},
                                           CountryCase{"France", true, true, "vista"},
                                           CountryCase{"", true, false, "atlas"},
                                           CountryCase{"", false, false, ""}));

// --- the reward reaching the game ------------------------------------------------------

struct RewardCase {
  const char* offer;   // the offer panel's watch button
  const char* result;  // the video network's result
  bool granted;
};

// Runs the same steps for both offers, the continue and the extra lives, with different results
// from the video network.
class RewardInGame : public AdsDisplay, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardInGame, OnlyAFinishedVideoGrantsTheOffer) {
  const RewardCase& c = GetParam();
  const bool lives = std::string(c.offer) == "adLives";
  // The result is chosen before the game is loaded, so it already holds when the offer's button
  // starts the video.
  s.RunAndDump(std::string("sdk vista result ") + c.result + "\n" + kCareerTimeUp);
  const std::string panel = lives ? "AdLivesPanel" : "ContinueGamePlane";
  if (lives) {
    // Out of lives before the time is up: set the continue aside.
    MainGameController::_instance->GameContinueShown = true;
    // Zero is the out-of-lives state that brings up the lives panel on the following frames.
    MainGameController::_instance->inCorrectOrderCount = 0;
    // Cleared so that the game is judged again; kCareerTimeUp has already run its clock out.
    MainGameController::gameIsFinished = false;
    s.RunAndDump("step 0.1");
  }
  json dump = s.RunAndDump(std::string("tap ") + c.offer + "\nstep 1");
  // The offer must still be open while the video runs, otherwise its closing below could not be
  // put down to the reward.
  ASSERT_TRUE(Active(dump, panel));
  s.Run("sdk close");  // no card when the show failed
  dump = s.RunAndDump("step 0.1");
  EXPECT_EQ(Count(dump, "reward_report"), c.granted ? 1 : 0);
  EXPECT_EQ(Active(dump, panel), !c.granted);
  // The offer holds the game at time scale 0. Only a grant sets it back to 1; after a skipped or
  // failed video the game stays stopped behind the open panel.
  EXPECT_EQ(dump["timeScale"].get<double>(), c.granted ? 1.0 : 0.0);
  if (c.granted && lives) {
    EXPECT_EQ(Controller(dump)["inCorrectOrderCount"], 3);
    EXPECT_EQ((*FindObject(dump, "LivesText"))["label"], "3");
  }
  if (c.granted && !lives) {
    // The level began with 3 s and the continue adds 60, giving 63.
    EXPECT_EQ(Controller(dump)["availableTime"], 63);
    // Lets the clock run on, to show that the added time counts and that the offer does not come
    // straight back.
    dump = s.RunAndDump("step 2");
    EXPECT_GT(dump["statics"]["MainGameController"]["gameTime"].get<int>(), 50);
    EXPECT_FALSE(Active(dump, "ContinueGamePlane"));
  }
}

// "failed" differs from "skipped" in that no card comes up at all, but both must leave the offer
// open and report nothing.
INSTANTIATE_TEST_SUITE_P(Offers, RewardInGame,
                         ::testing::Values(RewardCase{"ContinueGame", "finished", true},
                                           RewardCase{"ContinueGame", "skipped", false},
                                           RewardCase{"ContinueGame", "failed", false},
                                           RewardCase{"adLives", "finished", true},
                                           RewardCase{"adLives", "skipped", false}));

TEST_F(AdsDisplay, FinishedVideoInTheMenuIsDropped) {
  s.RunAndDump(kStart + std::string("step 6"));
  Vista().GiveRewardsByVista();
  const json dump = s.RunAndDump("sdk close\nstep 0.1");
  // The report is recorded even though nobody receives it; its "delivered" flag and the log line
  // are what mark it as dropped.
  ASSERT_EQ(Count(dump, "reward_report"), 1);
  for (const json& e : dump["effects"])
    if (e["kind"] == "reward_report") {
      EXPECT_FALSE(e["delivered"].get<bool>());
    }
  EXPECT_TRUE(Logged(dump, "no game controller in the scene; report dropped"));
}

// --- the third network -------------------------------------------------------------------

TEST_F(AdsDisplay, ThirdNetworkTextsThatReportAReward) {
  struct Case {
    const char* text;
    int reports;
  };
  // Texts are searched, not compared whole, and case matters: "onREWARDAPPROVEDINFO" counts,
  // "rewardapproved" does not. In the combined rows HIDDENREWARDED cancels a plain REWARDAPPROVED
  // but not REWARDAPPROVEDINFO, so the order in which the receiver tests for these parts matters.
  const Case cases[] = {
      {"LOADEDREWARDED", 0},
      {"LOADREWARDEDFAILED", 0},
      {"HIDDENREWARDED", 0},
      {"REWARDAPPROVED", 1},
      {"DISPLAYEDREWARDED", 1},
      {"REWARDAPPROVED|HIDDENREWARDED", 0},
      {"HIDDENREWARDED|REWARDAPPROVEDINFO", 1},
      {"onREWARDAPPROVEDINFO", 1},
      {"rewardapproved", 0},
      {"SOMETHINGELSE", 0},
  };
  s.RunAndDump(kStart);
  for (const Case& c : cases) {
    // One dump per text keeps the counts apart, so a report from an earlier row cannot leak into
    // the next.
    const json dump = s.RunAndDump(std::string("sdk meridian ") + c.text);
    EXPECT_EQ(Count(dump, "reward_report"), c.reports) << c.text;
    // Every text is recorded as received, also those that earn nothing, so a report count of 0
    // cannot come from a text that never arrived.
    EXPECT_EQ(Count(dump, "sdk", "meridian", c.text), 1) << c.text;
  }
}

// --- bad input ---------------------------------------------------------------------------

TEST_F(AdsDisplay, VideoFinishedAfterTheGameScreenWasLeftGrantsNothing) {
  s.RunAndDump(kCareerTimeUp);
  s.RunAndDump("tap ContinueGame\nstep 1");
  // The card must be up before the scene changes, or the close below would have no video to
  // finish.
  ASSERT_NE(AdScreen::Current(), nullptr);
  // The screen changes under the ad: a show answered during a scene load.
  const json dump = s.RunAndDump("load Menu-qz\nstep 0.1\nsdk close\nstep 0.1");
  // The ad outlives the scene it was opened from. Its reward arrives when no game controller is
  // left, and the report is dropped without an error.
  EXPECT_EQ(dump["scene"], "Menu-qz");
  EXPECT_TRUE(Logged(dump, "report dropped"));
}

TEST_F(AdsDisplay, RewardWhilePausedOrAfterTheGrantChangesNothing) {
  s.RunAndDump(kCareerTimeUp);
  // The first, regular grant: it turns the 3 s into 63 and uses up the continue.
  s.RunAndDump("tap ContinueGame\nstep 1\nsdk close\nstep 0.1");
  ASSERT_EQ(MainGameController::_instance->availableTime, 63);
  // The third network can send a reward at any time, without a video having been asked for, which
  // makes it a handy way to deliver one during a pause.
  json dump = s.RunAndDump("tap PauseBtn\nstep 0.1\nsdk meridian REWARDAPPROVED\nstep 0.1");
  EXPECT_EQ(dump["timeScale"].get<double>(), 0.0) << "still paused";
  EXPECT_EQ(Controller(dump)["availableTime"], 63) << "no second continue";
  // The report does reach the reporting step, so the unchanged time and scale are the game's own
  // refusal and not a lost message.
  EXPECT_EQ(Count(dump, "reward_report"), 1);
}

TEST_F(AdsDisplay, PromoPagesWithoutTheirDataStayClosed) {
  s.RunAndDump(kStart);
  JAllCalls& facade = *JAllCalls::instance.get();
  // None of these pages has its data, since the configuration request failed; each call has to
  // leave its page, and the shared canvas and camera, switched off.
  facade.ShowBigAd();
  facade.ShowExitPage();
  facade.ShowExitPage2();
  facade.ShowCSmallBanner();
  facade.ShowMoreGames();
  const json dump = s.RunAndDump("");
  for (const char* page :
       {"BigAd", "ExitPage", "ExitPage2", "SmallAd", "MoreGamePage", "Canvas_Ads", "Camera_Ads"})
    EXPECT_FALSE(Active(dump, page)) << page;
  EXPECT_TRUE(Logged(dump, "not ready"));
  // Of the five calls only the last has a fallback, hence exactly one opened address.
  ASSERT_EQ(Count(dump, "open_url"), 1) << "more games falls back to the developer page";
  for (const json& e : dump["effects"])
    if (e["kind"] == "open_url") {
      EXPECT_EQ(e["url"], JAds::moreGameUrlAndroid());
    }
}

TEST_F(AdsDisplay, PageControlsAnswerThroughTheAdCamera) {
  s.RunAndDump(kStart);
  JAllCalls::instance->ShowFreeCredit();
  json dump = s.RunAndDump("step 0.1");
  ASSERT_TRUE(Active(dump, "FreeCreditPage"));
  ASSERT_TRUE(Active(dump, "Camera_Ads"));
  // Points into the current dump, so it must be used before the dump is assigned again.
  const json* page = FindObject(dump, "FreeCreditPage");
  std::string close;
  for (const json& o : dump["objects"])
    if (o["name"] == "AdsPageClose" && o["parent"] == (*page)["id"])
      close = "#" + std::to_string(o["id"].get<int>());
  // Without this check a missing button would turn the next command into a tap with no target.
  ASSERT_FALSE(close.empty());
  // The button is tapped by id because its name alone may fit other pages; the loop above picked
  // the one whose parent is this page.
  dump = s.RunAndDump("tap " + close);
  EXPECT_FALSE(Active(dump, "FreeCreditPage"));
  // Closing the page must also switch off the canvas and camera that opening it switched on.
  EXPECT_FALSE(Active(dump, "Canvas_Ads"));
  EXPECT_FALSE(Active(dump, "Camera_Ads"));
}

}  // namespace
}  // namespace sp
