// The simulated ad networks: delayed loads on the unscaled clock, fill,
// events of destroyed ads, cards on the screen, readiness and show results,
// the third network's delivery, and the driver's steering commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/ad_screen.h"
#include "platform/sdk/atlas_sdk_simulator.h"
#include "platform/sdk/meridian_events.h"
#include "platform/sdk/vista_sdk_simulator.h"
#include "tests/common/log_lines.h"
#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

using testing::LogHas;

class AdSdkSimulators : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    AdScreen::Install();
    AtlasSdkSimulator::Install();
    VistaSdkSimulator::Install();
    MeridianEvents::Install();
  }
  // A listener that writes down every event it gets.
  AtlasSdk::Listener Recorder() {
    // Makes a callback that appends one fixed word. It holds a pointer to the fixture and writes
    // to the shared `events`, so two recorders on one ad mix their entries in a single list, in
    // the order of the calls.
    auto note = [this](const char* what) { return [this, what] { events.push_back(what); }; };
    return {.loaded = note("loaded"),
            .failedToLoad = [this](const std::string& m) { events.push_back("failed: " + m); },
            .opening = note("opening"),
            .started = note("started"),
            .closed = note("closed"),
            .leftApplication = note("left"),
            .rewarded = note("rewarded")};
  }
  std::vector<std::string> events;
};

TEST_F(AdSdkSimulators, LoadFinishesAfterTheDelayOnTheUnscaledClock) {
  AtlasSdkSimulator& atlas = *AtlasSdkSimulator::Installed();
  ASSERT_EQ(atlas.Command("delay 2"), "");
  SetTimeScale(0);  // a paused game does not hold the network back
  atlas.Start("app");
  const AtlasSdk::AdId ad = atlas.CreateInterstitial("unit", Recorder());
  atlas.Load(ad);
  // A frame lasts 0.02 s, so 99 frames make 1.98 s, just short of the delay of 2 s, and two more
  // make 2.02 s. The time scale of 0 has no part in this count.
  Frames(99);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(atlas.IsLoaded(ad));
  Frames(2);
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(atlas.IsLoaded(ad));
}

TEST_F(AdSdkSimulators, LoadsFailWithoutFillOrBeforeStart) {
  AtlasSdkSimulator& atlas = *AtlasSdkSimulator::Installed();
  const AtlasSdk::AdId early = atlas.CreateInterstitial("unit", Recorder());
  atlas.Load(early);
  Frames(60);
  atlas.Start("app");
  ASSERT_EQ(atlas.Command("fill off"), "");
  // The ad whose first load failed is loaded again under the same id. The network has been started
  // by now, so the missing fill is the one thing left to stop it, and the second message differs
  // from the first.
  atlas.Load(early);
  Frames(60);
  EXPECT_EQ(events,
            (std::vector<std::string>{"failed: The network was not started", "failed: No fill"}));
  EXPECT_FALSE(atlas.IsLoaded(early));
}

TEST_F(AdSdkSimulators, DestroyedAdGetsNoEventAndLaterCallsOnItAreRefused) {
  AtlasSdkSimulator& atlas = *AtlasSdkSimulator::Installed();
  atlas.Start("app");
  const AtlasSdk::AdId ad = atlas.CreateInterstitial("unit", Recorder());
  atlas.Load(ad);
  // Destroyed while its load is still under way. When the delay ends, the simulator finds the ad
  // gone and writes a log line in place of calling the listener.
  EXPECT_TRUE(atlas.Destroy(ad));
  Frames(60);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(LogHas("destroyed since; no event"));
  EXPECT_FALSE(atlas.Destroy(ad));
  EXPECT_FALSE(atlas.Show(ad));
  EXPECT_FALSE(atlas.IsLoaded(ad));
  EXPECT_TRUE(LogHas("which does not exist"));
}

TEST_F(AdSdkSimulators, RewardedVideoIsOneObjectWhoseListenersAddUp) {
  AtlasSdkSimulator& atlas = *AtlasSdkSimulator::Installed();
  atlas.Start("app");
  const AtlasSdk::AdId video = atlas.RewardedVideo();
  EXPECT_EQ(atlas.RewardedVideo(), video);
  atlas.AddListener(video, Recorder());
  atlas.AddListener(video, Recorder());
  atlas.LoadRewardedVideo("unit");
  Frames(60);
  // Drops what the loading reported, so that the list compared below begins with the show.
  events.clear();
  ASSERT_TRUE(atlas.Show(video));
  ASSERT_NE(AdScreen::Current(), nullptr);
  EXPECT_EQ(AdScreen::Current()->kind, AdScreen::Kind::Video);
  EXPECT_FALSE(atlas.IsLoaded(video)) << "a shown ad is spent";
  EXPECT_EQ(AdScreen::Close(), "");
  // Both listeners hear one event before the next is sent. If each got its whole sequence in turn,
  // the list would begin with opening, started. Closing the video, as opposed to skipping it,
  // earns the reward, which comes before closed.
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "opening", "started", "started",
                                              "rewarded", "rewarded", "closed", "closed"}));
  EXPECT_FALSE(atlas.Show(video));
}

TEST_F(AdSdkSimulators, SkippedRewardedVideoOnlyCloses) {
  AtlasSdkSimulator& atlas = *AtlasSdkSimulator::Installed();
  atlas.Start("app");
  atlas.AddListener(atlas.RewardedVideo(), Recorder());
  atlas.LoadRewardedVideo("unit");
  Frames(60);
  ASSERT_TRUE(atlas.Show(atlas.RewardedVideo()));
  // Cleared after Show, not before it, so opening and started are left out and the list holds only
  // what the skip brings.
  events.clear();
  EXPECT_EQ(AdScreen::Skip(), "");
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

TEST_F(AdSdkSimulators, CardTakesTheFocusAndShowsItsControlsInTime) {
  SetTimeScale(0.5f);
  ASSERT_TRUE(AdScreen::Open("atlas", AdScreen::Kind::Interstitial, nullptr));
  EXPECT_FALSE(AdScreen::Open("vista", AdScreen::Kind::Video, nullptr)) << "one card at a time";
  const double gameTimeAtOpen = Time();
  Frames(1);
  EXPECT_FALSE(AppFocused());
  EXPECT_FALSE(AdScreen::CloseControlShown());
  EXPECT_NE(AdScreen::Skip(), "") << "an interstitial has no skip";
  Frames(150);  // 3 s
  EXPECT_TRUE(AdScreen::CloseControlShown());
  EXPECT_EQ(Time(), gameTimeAtOpen) << "the game stands still under the card";
  EXPECT_EQ(AdScreen::Close(), "");
  Frames(1);
  EXPECT_TRUE(AppFocused());
  // One frame of 0.02 s at the scale of 0.5 set at the top adds 0.01. A scale put back to 1 would
  // add 0.02 and fail here.
  EXPECT_EQ(Time(), gameTimeAtOpen + 0.01) << "and runs on at its own time scale";
  EXPECT_NE(AdScreen::Close(), "") << "nothing left to close";

  ASSERT_TRUE(AdScreen::Open("vista", AdScreen::Kind::Video, nullptr));
  // At 0.02 s a frame, 250 frames take 5 s off the video, and the close control is still hidden.
  // The 251 that follow bring the card to 10.02 s, by when it shows. The small tolerance allows
  // for rounding in the time left.
  Frames(250);
  EXPECT_NEAR(AdScreen::SecondsLeft(), AdScreen::kVideoSeconds - 5, 1e-9);
  EXPECT_FALSE(AdScreen::CloseControlShown());
  Frames(251);
  EXPECT_TRUE(AdScreen::CloseControlShown());
}

TEST_F(AdSdkSimulators, VistaPlacementsAreReadyOnceStartedUnlessSwitchedOff) {
  VistaSdkSimulator& vista = *VistaSdkSimulator::Installed();
  EXPECT_FALSE(vista.IsReady("display")) << "not started";
  vista.Initialize("1234567");
  EXPECT_TRUE(vista.IsReady("display"));
  // Switches off the named placement alone. `video` is not mentioned before its own check and is
  // ready all the same, so readiness needs no setting up for each placement.
  ASSERT_EQ(vista.Command("ready display off"), "");
  EXPECT_FALSE(vista.IsReady("display"));
  EXPECT_TRUE(vista.IsReady("video"));
  ASSERT_EQ(vista.Command("ready display on"), "");
  EXPECT_TRUE(vista.IsReady("display"));
}

TEST_F(AdSdkSimulators, VistaUnsupportedPlatformNeverStarts) {
  VistaSdkSimulator& vista = *VistaSdkSimulator::Installed();
  ASSERT_EQ(vista.Command("supported off"), "");
  EXPECT_FALSE(vista.IsSupported());
  // Called although support is off. It leaves the default placement unready, so a caller that does
  // not ask IsSupported first still learns from IsReady that there is nothing to show.
  vista.Initialize("1234567");
  EXPECT_FALSE(vista.IsReady(VistaSdk::kDefaultPlacement));
}

TEST_F(AdSdkSimulators, VistaShowResults) {
  // One row of the table: the command that steers the simulator, whether Show must put up a card,
  // how the player leaves that card, and the result due. `skip` matters only where `card` is true.
  struct Case {
    const char* steer;
    bool card;
    bool skip;  // the player uses the skip control
    VistaSdk::ShowResult result;
  };
  using R = VistaSdk::ShowResult;
  // Either side can turn a show into Skipped: the player's skip overrides a steered finish, and a
  // steered skip holds even when the card is closed in the ordinary way. The two rows that end in
  // Failed put up no card.
  const Case cases[] = {
      {"result finished", true, false, R::Finished},
      {"result finished", true, true, R::Skipped},
      {"result skipped", true, false, R::Skipped},
      {"result failed", false, false, R::Failed},
      {"ready rewardedVideo off", false, false, R::Failed},
  };
  for (const Case& c : cases) {
    // Installed afresh for each row so that steering does not carry over. Otherwise `result
    // failed` could still hold in the last row, which is there to fail because its placement is
    // not ready.
    VistaSdkSimulator::Install();
    VistaSdkSimulator& vista = *VistaSdkSimulator::Installed();
    vista.Initialize("1234567");
    ASSERT_EQ(vista.Command(c.steer), "") << c.steer;
    std::vector<R> results;
    vista.Show("rewardedVideo", [&results](R r) { results.push_back(r); });
    EXPECT_EQ(AdScreen::Current() != nullptr, c.card) << c.steer;
    EXPECT_TRUE(results.empty()) << "results arrive later: " << c.steer;
    if (c.card) {
      EXPECT_EQ(c.skip ? AdScreen::Skip() : AdScreen::Close(), "");
    }
    // One frame is enough to deliver the result, with or without a card. Comparing the whole list
    // also checks that the callback ran exactly once.
    Frames(1);
    EXPECT_EQ(results, std::vector<R>{c.result}) << c.steer;
  }
}

TEST_F(AdSdkSimulators, SteeringCommandsRefuseBadArguments) {
  // `ready on` is refused because `ready` takes a placement before on or off, as in `ready video
  // off` among the good rows.
  const std::pair<const char*, const char*> bad[] = {
      {"sdk atlas", "fill maybe"},   {"sdk atlas", "delay -1"},
      {"sdk atlas", "delay abc"},    {"sdk atlas", ""},
      {"sdk vista", "ready on"},     {"sdk vista", "ready x maybe"},
      {"sdk vista", "result later"}, {"sdk vista", "supported yes"},
      {"sdk close", "now"},          {"sdk meridian", ""},
  };
  for (const auto& [command, args] : bad)
    EXPECT_NE(DriverCommand(command)(args), "") << command << " " << args;
  const std::pair<const char*, const char*> good[] = {
      {"sdk atlas", "fill off"},          {"sdk atlas", "delay 0.5"},
      {"sdk vista", "ready video off"},   {"sdk vista", "result skipped"},
      {"sdk meridian", "LOADEDREWARDED"},
  };
  for (const auto& [command, args] : good)
    EXPECT_EQ(DriverCommand(command)(args), "") << command << " " << args;
}

TEST_F(AdSdkSimulators, ThirdNetworkTextsGoToTheReceiverOrAreLogged) {
  MeridianEvents::Deliver("REWARDAPPROVED");
  EXPECT_TRUE(LogHas("has no receiving object"));
  std::vector<std::string> got;
  MeridianEvents::SetReceiver("RewardVideoHandler",
                              [&got](const std::string& ev) { got.push_back(ev); });
  MeridianEvents::Deliver("DISPLAYEDREWARDED");
  // The null function takes the receiver away, so LOADEDREWARDED does not reach `got`. It also has
  // to happen before the test ends, since the callback refers to that local list.
  MeridianEvents::SetReceiver("", nullptr);
  MeridianEvents::Deliver("LOADEDREWARDED");
  EXPECT_EQ(got, std::vector<std::string>{"DISPLAYEDREWARDED"});
}

}  // namespace
}  // namespace sp
