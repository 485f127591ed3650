// The facade: JAdsBridge's entry points, JAllCalls' forwards to the services
// that own each request, the delayed page-ad request, the callback lists,
// the reward flags and AdsToGameCalls.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "scenes/service_wiring.h"
#include "services/ads_to_game_calls.h"
#include "services/j_ads_bridge.h"
#include "services/j_all_calls.h"
#include "services/service_registry.h"
#include "tests/common/driver_session.h"
#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

// Every call that reaches a service, in order.
std::vector<std::string> g_calls;
// Shared by the fakes; SetUp puts it back to false, so a test that needs a yes sets it itself.
bool g_answer = false;  // what the services' questions answer

// Stands in for the ad service: each request the facade can make is written to g_calls under the
// service's own method name, and questions return g_answer. ShowAd adds the place, so a test can
// tell "ShowAd menu" from "ShowAd levelFail".
struct FakeAdController : AdControllerCalls {
  void ShowAd(const std::string& at) override { g_calls.push_back("ShowAd " + at); }
  bool ShowRewardedAdAltas() override { return Record("ShowRewardedAdAltas"); }
  void ShowLoadingAds() override { Record("ShowLoadingAds"); }
  void ShowDirectAds() override { Record("ShowDirectAds"); }
  void ShowBanner() override { Record("ShowBanner"); }
  void HideBanner() override { Record("HideBanner"); }
  void GiveRewards() override { Record("GiveRewards"); }
  bool IsAdsdisable() override { return Record("IsAdsdisable"); }
  std::string ImagePathUrl() override { return ""; }  // asked by promo, not by the facade
  // Static, so that the other fakes can use it for their own questions without an ad controller
  // object.
  static bool Record(const char* call) {
    g_calls.push_back(call);
    return g_answer;
  }
};

// AdCamera and SetCloseUrl leave no record, so g_calls holds nothing but requests that the facade
// tests look for.
struct FakeAdsHandler : AdsHandlerCalls {
  void ShowCBannerAds() override { g_calls.push_back("ShowCBannerAds"); }
  void ShowCBigAds() override { g_calls.push_back("ShowCBigAds"); }
  void ShowNewsAds() override { g_calls.push_back("ShowNewsAds"); }
  bool IsNewsAdsAvailable() override { return FakeAdController::Record("IsNewsAdsAvailable"); }
  void ShowMoreGame() override { g_calls.push_back("ShowMoreGame"); }
  void HideAll() override { g_calls.push_back("HideAll"); }
  void ShowExitPage() override { g_calls.push_back("ShowExitPage"); }
  void ShowExitPage2() override { g_calls.push_back("ShowExitPage2"); }
  void ShowFreeCredit() override { g_calls.push_back("ShowFreeCredit"); }
  ObjectRef AdCamera() override { return {}; }  // asked by promo, not by the facade
  void SetCloseUrl(const std::string&) override {}
};

// The toast's text is part of the record, which lets a test check that it arrives unchanged.
// SetNotification records its name only and drops its arguments.
struct FakeNotification : NotificationCalls {
  void ToastMessage(const std::string& msg) override { g_calls.push_back("ToastMessage " + msg); }
  void SetEngagementNotification() override { g_calls.push_back("SetEngagementNotification"); }
  void SetNotification(int, int, int, const std::string&, const std::string&,
                       const std::string&) override {
    g_calls.push_back("SetNotification");
  }
};

// Score and achievement number go into the record, so "SubmitScore 420" proves the argument as
// well as the call.
struct FakeGameServices : GameServicesCalls {
  void SignIn() override { g_calls.push_back("SignIn"); }
  bool IsConnected() override { return FakeAdController::Record("IsConnected"); }
  void ShowLeaderBoard() override { g_calls.push_back("ShowLeaderBoard"); }
  void ShowAchivements() override { g_calls.push_back("ShowAchivements"); }
  void SubmitScore(int score) override {
    g_calls.push_back("SubmitScore " + std::to_string(score));
  }
  void UnlockAchivements(int n) override {
    g_calls.push_back("UnlockAchivements " + std::to_string(n));
  }
};

struct FakeSharing : SharingCalls {
  void OnShareNative() override { g_calls.push_back("OnShareNative"); }
  // The one question answered with text: g_answer picks between "avatar" and an empty string, the
  // same as the facade's answer without a service.
  std::string ProfileImage() override {
    g_calls.push_back("ProfileImage");
    return g_answer ? "avatar" : "";
  }
};

// Globals, because the finders below capture nothing and hand out plain addresses, which must stay
// valid as long as a slot may be asked.
FakeAdController g_adController;
FakeAdsHandler g_adsHandler;
FakeNotification g_notification;
FakeGameServices g_gameServices;
FakeSharing g_sharing;

// Each test starts with a facade on its own object, all five services present as fakes, and empty
// records. Tests that need a service or the facade gone take it away themselves.
class FacadeTest : public testing::RuntimeTest {
 protected:
  // The base fixture sets up the runtime first, since the facade object is instantiated in it.
  // Slots and static state are put in order before the facade appears, so that it never meets
  // leftovers of an earlier test.
  void SetUp() override {
    RuntimeTest::SetUp();
    PresentServices();
    JAdsBridge::ResetRun();
    // A missing service is logged once per kind of request. Without forgetting what was already
    // reported, a line logged in an earlier test would be absent from a later one that counts it.
    ServiceRegistry::ForgetMissing();
    g_calls.clear();
    g_answer = false;
    ObjectTemplate root{.name = "ServicesRoot"};
    root.With<JAllCalls>();
    facadeObject = Instantiate(root);
    facade = facadeObject->GetComponent<JAllCalls>();
  }
  // The slots and the bridge's state are static and outlive the fixture. Left alone, the fakes
  // would still answer in whichever test runs next in this process.
  void TearDown() override {
    WireServices();  // the game's own slots again
    JAdsBridge::ResetRun();
    RuntimeTest::TearDown();
  }
  static void PresentServices() {
    ServiceRegistry::adController.Fill([]() -> AdControllerCalls* { return &g_adController; });
    ServiceRegistry::adsHandler.Fill([]() -> AdsHandlerCalls* { return &g_adsHandler; });
    ServiceRegistry::notification.Fill([]() -> NotificationCalls* { return &g_notification; });
    ServiceRegistry::gameServices.Fill([]() -> GameServicesCalls* { return &g_gameServices; });
    ServiceRegistry::sharing.Fill([]() -> SharingCalls* { return &g_sharing; });
  }
  // No service at all: slots never filled, or filled with a finder whose
  // service is gone.
  static void MissingServices() {
    // Three slots are empty and two have a finder that returns null, so a test using this covers
    // both kinds of absence at once.
    ServiceRegistry::adController = {};
    ServiceRegistry::adsHandler.Fill([]() -> AdsHandlerCalls* { return nullptr; });
    ServiceRegistry::notification = {};
    ServiceRegistry::gameServices.Fill([]() -> GameServicesCalls* { return nullptr; });
    ServiceRegistry::sharing = {};
  }
  // Counts whole-line matches only, so a line with another request or service name does not add to
  // the count.
  static int CountLines(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  // The object owns the component, and `facade` is a plain pointer into it. After
  // Destroy(facadeObject) a test must go through the static entry points and leave `facade` alone.
  ObjectRef facadeObject;
  JAllCalls* facade = nullptr;
};

// One row of the table: the request's name for the failure message, the call on the facade, and
// the exact record it must leave.
struct ForwardCase {
  const char* request;
  std::function<void(JAllCalls&)> call;
  const char* reaches;
};

// Facade and service names often differ, so the table is the map between them. Some requests share
// a target: Share and OnWhatsAppShare both end in OnShareNative, and both rewarded-ad requests end
// in ShowRewardedAdAltas. A new forward needs a row here.
TEST_F(FacadeTest, EveryForwardReachesTheServiceThatOwnsIt) {
  const ForwardCase cases[] = {
      {"SignInAtlas", [](JAllCalls& f) { f.SignInAtlas(); }, "SignIn"},
      {"IsConnectedWithAtlas", [](JAllCalls& f) { f.IsConnectedWithAtlas(); }, "IsConnected"},
      {"ShowLeaderboard", [](JAllCalls& f) { f.ShowLeaderboard(); }, "ShowLeaderBoard"},
      {"ShowAchivements", [](JAllCalls& f) { f.ShowAchivements(); }, "ShowAchivements"},
      {"SubmitScore", [](JAllCalls& f) { f.SubmitScore(420); }, "SubmitScore 420"},
      {"UnlockAchivments", [](JAllCalls& f) { f.UnlockAchivments(3); }, "UnlockAchivements 3"},
      {"Share", [](JAllCalls& f) { f.Share(); }, "OnShareNative"},
      {"OnWhatsAppShare", [](JAllCalls& f) { f.OnWhatsAppShare(); }, "OnShareNative"},
      {"GetFbProfileImage", [](JAllCalls& f) { f.GetFbProfileImage(); }, "ProfileImage"},
      {"ShowCSmallBanner", [](JAllCalls& f) { f.ShowCSmallBanner(); }, "ShowCBannerAds"},
      {"ShowBigAd", [](JAllCalls& f) { f.ShowBigAd(); }, "ShowCBigAds"},
      {"ShowNewsAd", [](JAllCalls& f) { f.ShowNewsAd(); }, "ShowNewsAds"},
      {"IsNewsAdsAvailable", [](JAllCalls& f) { f.IsNewsAdsAvailable(); }, "IsNewsAdsAvailable"},
      {"ShowMoreGames", [](JAllCalls& f) { f.ShowMoreGames(); }, "ShowMoreGame"},
      {"HideAll", [](JAllCalls& f) { f.HideAll(); }, "HideAll"},
      {"ShowExitPage", [](JAllCalls& f) { f.ShowExitPage(); }, "ShowExitPage"},
      {"ShowExitPage2", [](JAllCalls& f) { f.ShowExitPage2(); }, "ShowExitPage2"},
      {"ShowFreeCredit", [](JAllCalls& f) { f.ShowFreeCredit(); }, "ShowFreeCredit"},
      {"ShowRewardedAdAltas", [](JAllCalls& f) { f.ShowRewardedAdAltas(); }, "ShowRewardedAdAltas"},
      {"ShowRewardedAdKestrel", [](JAllCalls& f) { f.ShowRewardedAdKestrel(); },
       "ShowRewardedAdAltas"},
      {"ShowLoadingAds", [](JAllCalls& f) { f.ShowLoadingAds(); }, "ShowLoadingAds"},
      {"ShowDirectAds", [](JAllCalls& f) { f.ShowDirectAds(); }, "ShowDirectAds"},
      {"ShowBanner", [](JAllCalls& f) { f.ShowBanner(); }, "ShowBanner"},
      {"HideBanner", [](JAllCalls& f) { f.HideBanner(); }, "HideBanner"},
      {"GiveRewards", [](JAllCalls& f) { f.GiveRewards(); }, "GiveRewards"},
      {"IsAdsDisable", [](JAllCalls& f) { f.IsAdsDisable(); }, "IsAdsdisable"},
      {"ToastMessage", [](JAllCalls& f) { f.ToastMessage("Saved!"); }, "ToastMessage Saved!"},
  };
  for (const ForwardCase& c : cases) {
    g_calls.clear();
    c.call(*facade);
    // Comparing the whole list also fails when a request reaches a second service or the same one
    // twice.
    EXPECT_EQ(g_calls, std::vector<std::string>{c.reaches}) << c.request;
  }
  EXPECT_TRUE(TakeLogLines().empty());  // nothing was missing
}

// Asks with both values, because a forward that returned a constant would pass with one of them.
TEST_F(FacadeTest, QuestionsPassOnTheServicesAnswers) {
  g_answer = true;
  EXPECT_TRUE(facade->IsConnectedWithAtlas());
  EXPECT_TRUE(facade->IsNewsAdsAvailable());
  EXPECT_TRUE(facade->ShowRewardedAdAltas());
  EXPECT_TRUE(facade->IsAdsDisable());
  EXPECT_EQ(facade->GetFbProfileImage(), "avatar");
  g_answer = false;
  EXPECT_FALSE(facade->IsConnectedWithAtlas());
  EXPECT_FALSE(facade->IsAdsDisable());
}

TEST_F(FacadeTest, WithNoServiceEveryForwardDoesNothingAndAnswersTheDefault) {
  MissingServices();
  g_answer = true;  // would show if any fake were reached
  EXPECT_FALSE(facade->IsConnectedWithAtlas());
  EXPECT_FALSE(facade->IsNewsAdsAvailable());
  EXPECT_FALSE(facade->ShowRewardedAdAltas());
  EXPECT_FALSE(facade->IsAdsDisable());
  EXPECT_EQ(facade->GetFbProfileImage(), "");
  facade->SignInAtlas();
  facade->ShowBigAd();
  facade->GiveRewards();
  facade->ToastMessage("hi");
  facade->Share();
  // Even with a delay of zero the request may arrive in a later frame, so three frames pass before
  // the records are checked.
  facade->ShowAdAt("levelFail", 0, 0);
  Frames(3);
  EXPECT_TRUE(g_calls.empty());
}

// Five frames with three requests make fifteen skipped calls but only three log lines. The toast's
// text changes each frame and still gives one line, so the request counts and not its arguments.
TEST_F(FacadeTest, AMissingServiceIsLoggedOncePerKindOfRequest) {
  MissingServices();
  std::vector<std::string> lines;
  for (int frame = 0; frame < 5; ++frame) {
    facade->IsConnectedWithAtlas();
    facade->HideAll();
    facade->ToastMessage("frame " + std::to_string(frame));
    Frames(1);
    // The log is emptied every frame and gathered here, so a repeat in any later frame would raise
    // the counts below.
    for (std::string& l : TakeLogLines()) lines.push_back(std::move(l));
  }
  EXPECT_EQ(CountLines(lines, "JAllCalls.IsConnectedWithAtlas skipped: JGameServices not present"),
            1);
  EXPECT_EQ(CountLines(lines, "JAllCalls.HideAll skipped: JAdsHandler not present"), 1);
  EXPECT_EQ(CountLines(lines, "JAllCalls.ToastMessage skipped: JNotification not present"), 1);
  EXPECT_EQ(lines.size(), 3u);
}

// Like ForwardCase, but the entry points are static, so a plain function pointer is enough and the
// lambdas must capture nothing.
struct BridgeCase {
  const char* entry;
  void (*call)();
  const char* reaches;
};

// Shared by the test with the facade and the one without it. `entry` must be spelled as the bridge
// logs it, because the second test builds the expected line from it. ShowRewardVideo ends in
// GiveRewards, not in a rewarded-ad request.
const BridgeCase kBridgeCases[] = {
    {"ShowMoreGames", [] { JAdsBridge::ShowMoreGames(); }, "ShowMoreGame"},
    {"ShowLeaderboard", [] { JAdsBridge::ShowLeaderboard(); }, "ShowLeaderBoard"},
    {"ShowAchievements", [] { JAdsBridge::ShowAchievements(); }, "ShowAchivements"},
    {"ShowRewardVideo", [] { JAdsBridge::ShowRewardVideo(); }, "GiveRewards"},
    {"ShowCBanner", [] { JAdsBridge::ShowCBanner(); }, "ShowCBannerAds"},
    {"ShowBanner", [] { JAdsBridge::ShowBanner(); }, "ShowBanner"},
    {"HideBanner", [] { JAdsBridge::HideBanner(); }, "HideBanner"},
    {"ShowExitPage1", [] { JAdsBridge::ShowExitPage1(); }, "ShowExitPage"},
    {"ShowExitPage2", [] { JAdsBridge::ShowExitPage2(); }, "ShowExitPage2"},
    {"HideAll", [] { JAdsBridge::HideAll(); }, "HideAll"},
    {"ToastMsg", [] { JAdsBridge::ToastMsg("Daily reward!"); }, "ToastMessage Daily reward!"},
};

// The records come from the fakes behind the facade, so each row checks the whole path from bridge
// through facade to service.
TEST_F(FacadeTest, EveryBridgeEntryPointGoesThroughTheFacade) {
  for (const BridgeCase& c : kBridgeCases) {
    g_calls.clear();
    c.call();
    EXPECT_EQ(g_calls, std::vector<std::string>{c.reaches}) << c.entry;
  }
}

TEST_F(FacadeTest, WithoutTheFacadeEveryBridgeEntryPointDoesNothingAndSaysSoOnce) {
  // The frame lets the destruction take effect; the check on `instance` then makes sure that the
  // bridge has nothing left to call.
  Destroy(facadeObject);
  Frames(1);
  ASSERT_EQ(JAllCalls::instance.get(), nullptr);
  // Drops whatever was logged so far, so that the counts below cover the three rounds only.
  TakeLogLines();
  for (int round = 0; round < 3; ++round) {
    for (const BridgeCase& c : kBridgeCases) c.call();
    JAdsBridge::ShowAdAt("levelFail", {0.45f, 0.45f});
    JAdsBridge::ShowAdvanceAd();  // also moves its cycle on
    // 30 frames are 0.6 s, longer than the 0.45 s delay, so a page ad that had been started after
    // all would arrive within the round and show in g_calls.
    Frames(30);
  }
  EXPECT_TRUE(g_calls.empty());
  const std::vector<std::string> lines = TakeLogLines();
  for (const BridgeCase& c : kBridgeCases)
    EXPECT_EQ(
        CountLines(lines, std::string("JAdsBridge.") + c.entry + " skipped: JAllCalls not present"),
        1)
        << c.entry;
  EXPECT_EQ(CountLines(lines, "JAdsBridge.ShowAdAt skipped: JAllCalls not present"), 1);
}

// The cycle has three steps and starts at the first, because SetUp resets the bridge. Five calls
// make one full turn and two steps of the next, which leaves `count` at 2.
TEST_F(FacadeTest, MenuAdCycleIsBigPromoThenTwoMenuAdsOverAndOver) {
  for (int i = 0; i < 5; ++i) {
    JAdsBridge::ShowAdvanceAd();
    // Waiting out each delay before the next call keeps the records in the order of the requests:
    // 25 frames are 0.5 s.
    Frames(25);  // past the 0.45 s of a "menu" request
  }
  EXPECT_EQ(g_calls, (std::vector<std::string>{"ShowCBigAds", "ShowAd menu", "ShowAd menu",
                                               "ShowCBigAds", "ShowAd menu"}));
  EXPECT_EQ(JAdsBridge::count, 2);
}

// Equal bounds leave nothing to draw, so the wait is exactly 0.45 s. At 0.02 s a frame that falls
// between frame 22 and frame 23.
TEST_F(FacadeTest, APageAdWaitsItsDelayOfUnscaledTime) {
  JAdsBridge::ShowAdAt("levelFail", {0.45f, 0.45f});
  Frames(22);  // 0.44 s
  EXPECT_TRUE(g_calls.empty());
  Frames(1);  // 0.46 s
  EXPECT_EQ(g_calls, std::vector<std::string>{"ShowAd levelFail"});
  // Another second passes to show that one request brings one ad and does not repeat.
  Frames(50);
  EXPECT_EQ(g_calls.size(), 1u);

  // An end panel stops the game clock; its page ad still comes while it shows.
  g_calls.clear();
  // With the game clock stopped, a delay counted in game time would never run out. The checks at 9
  // and 11 frames, 0.18 s and 0.22 s, lie on either side of the 0.2 s and avoid the frame that
  // falls right on it.
  SetTimeScale(0);
  JAdsBridge::ShowAdAt("levelFail", {0.2f, 0.2f});
  Frames(9);
  EXPECT_TRUE(g_calls.empty());
  Frames(2);
  EXPECT_EQ(g_calls, std::vector<std::string>{"ShowAd levelFail"});
}

// Twelve fixed seeds give different delays that are the same on every run, so the test looks at
// the spread without depending on chance.
TEST_F(FacadeTest, APageAdDelayIsDrawnFromItsRange) {
  std::vector<int> arrivals;  // frame of arrival, per seed
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SeedRandom(seed);
    g_calls.clear();
    JAdsBridge::ShowAdAt("upgrade", {1.0f, 3.0f});
    int frame = 0;
    // The limit of 500 frames, 10 s, ends the loop if no ad comes; the assertion below then names
    // the seed.
    while (g_calls.empty() && frame < 500) {
      Frames(1);
      ++frame;
    }
    ASSERT_EQ(g_calls, std::vector<std::string>{"ShowAd upgrade"}) << seed;
    EXPECT_GE(frame, 50) << seed;   // not before 1 s
    EXPECT_LE(frame, 151) << seed;  // by the first frame after 3 s
    arrivals.push_back(frame);
  }
  std::sort(arrivals.begin(), arrivals.end());
  // The range spans 100 frames, from 1 s to 3 s. Twelve draws must lie more than 20 frames apart
  // at the extremes, which a constant delay could not do.
  EXPECT_GT(arrivals.back() - arrivals.front(), 20);  // a draw, not a fixed wait
}

// The ad is due after 23 frames and the facade goes after 10. The 40 frames that follow run well
// past the due time, so a request that outlived its facade would be recorded.
TEST_F(FacadeTest, APageAdIsDroppedWhenTheFacadeGoesFirst) {
  JAdsBridge::ShowAdAt("levelCom", {0.45f, 0.45f});
  Frames(10);
  Destroy(facadeObject);
  Frames(40);
  EXPECT_TRUE(g_calls.empty());
}

// The receivers capture nothing, so they report through this global. Each test that uses it clears
// it first.
std::vector<std::string> g_raised;

TEST_F(FacadeTest, CallbackListsCallTheirReceiversInRegistrationOrder) {
  g_raised.clear();
  JAdsBridge::UpdateCurrencyEvent();  // nobody registered: nothing happens
  JAdsBridge::CallBackVideoEvent();
  EXPECT_TRUE(g_raised.empty());

  const JAdsBridge::UpdateCurrency first = [] { g_raised.push_back("first"); };
  const JAdsBridge::UpdateCurrency second = [] { g_raised.push_back("second"); };
  const JAdsBridge::OnCallBackVideo video = [] { g_raised.push_back("video"); };
  // "second" is registered before "first" on purpose: the expected order can then come only from
  // registration, not from the names or the order of declaration.
  JAdsBridge::RegisterUpdateCurrency(second);
  JAdsBridge::RegisterUpdateCurrency(first);
  JAdsBridge::RegisterCallBackVideo(video);
  // Both lists take the same kind of receiver, so this compiles. It must neither disturb the
  // currency list nor take `video` off its own.
  JAdsBridge::UnregisterUpdateCurrency(video);  // never registered there: no change
  JAdsBridge::UpdateCurrencyEvent();
  JAdsBridge::CallBackVideoEvent();
  EXPECT_EQ(g_raised, (std::vector<std::string>{"second", "first", "video"}));

  g_raised.clear();
  // Taking one receiver off leaves the other in place, and the emptied video list can still be
  // raised.
  JAdsBridge::UnregisterUpdateCurrency(second);
  JAdsBridge::UnregisterCallBackVideo(video);
  JAdsBridge::UpdateCurrencyEvent();
  JAdsBridge::CallBackVideoEvent();
  EXPECT_EQ(g_raised, std::vector<std::string>{"first"});
}

// A named function, because it has to pass itself to UnregisterCallBackVideo, which a lambda
// without captures could not do by name.
void RaisedOnce() {
  g_raised.push_back("once");
  JAdsBridge::UnregisterCallBackVideo(RaisedOnce);
}

// RaisedOnce comes first in the list, so its removal shifts what follows while the raise is under
// way. "always" must still be called in that same round, and alone in the next: once, always, then
// always.
TEST_F(FacadeTest, AReceiverMayTakeItselfOffWhileItsListIsRaised) {
  g_raised.clear();
  const JAdsBridge::OnCallBackVideo always = [] { g_raised.push_back("always"); };
  JAdsBridge::RegisterCallBackVideo(RaisedOnce);
  JAdsBridge::RegisterCallBackVideo(always);
  JAdsBridge::CallBackVideoEvent();
  JAdsBridge::CallBackVideoEvent();
  EXPECT_EQ(g_raised, (std::vector<std::string>{"once", "always", "always"}));
}

// Each flag is stored as text under its key, and the getter answers yes to "true". The rows tie
// setter, getter and key together, so a setter that wrote to another flag's key would fail here.
TEST_F(FacadeTest, RewardFlagsHoldExactlyTheTextTheyAreGiven) {
  const struct {
    const char* key;
    void (*set)(const std::string&);
    bool (*get)();
  } flags[] = {
      {"IsSignInAtlasCreditGet", JAllCalls::SetIsSignInAtlasCreditGet,
       JAllCalls::IsSignInAtlasCreditGet},
      {"IsWhatsAppGroupCreditGet", JAllCalls::SetIsWhatsAppGroupCreditGet,
       JAllCalls::IsWhatsAppGroupCreditGet},
      {"IsWhatsAppNormalCreditGet", JAllCalls::SetIsWhatsAppNormalCreditGet,
       JAllCalls::IsWhatsAppNormalCreditGet},
      {"IsSubscribeChannel", JAllCalls::SetIsSubscribeChannelTo, JAllCalls::IsSubscribeChannel},
      {"IsSignInFacebookCreditGet", JAllCalls::SetIsSignInFacebookCreditGet,
       JAllCalls::IsSignInFacebookCreditGet},
  };
  for (const auto& f : flags) {
    // Nothing has been stored yet, so this checks that a missing entry reads as no.
    EXPECT_FALSE(f.get()) << f.key;
    f.set("true");
    EXPECT_TRUE(f.get()) << f.key;
    EXPECT_EQ(prefs.GetText(f.key), "true");
    f.set("false");
    EXPECT_FALSE(f.get()) << f.key;
    EXPECT_EQ(prefs.GetText(f.key), "false");
  }
}

TEST_F(FacadeTest, RatingAndTheSocialPageOpenTheirAddresses) {
  // Throws away effects from the set-up, so the two taken below belong to these calls and can be
  // told apart by position.
  TakeEffects();
  facade->OnRate();
  facade->LikeFBPage();
  const std::vector<Effect> effects = TakeEffects();
  ASSERT_EQ(effects.size(), 2u);
  for (const Effect& e : effects) {
    EXPECT_EQ(e.kind, "open_url");
    ASSERT_EQ(e.fields.size(), 1u);
    EXPECT_EQ(e.fields[0].first, "url");
  }
  // std::get throws if the field does not hold text, so the type of the value is checked along
  // with its content.
  EXPECT_EQ(std::get<std::string>(effects[0].fields[0].second),
            "market://details?id=com.sandpiper.bistro");
  EXPECT_EQ(std::get<std::string>(effects[1].fields[0].second),
            "https://social.sandpiper.example/sandpiperbistro");
}

// With no receiver of its own, the class still forwards its static calls. Three reach services and
// show in g_calls; Rate reaches none and shows only as an effect. Once the facade is gone, neither
// list may gain an entry.
TEST_F(FacadeTest, AdsToGameCallsForwardToTheFacadeOnlyWhenItExists) {
  EXPECT_EQ(AdsToGameCalls::instance, nullptr);  // no receiver in this game
  TakeEffects();
  AdsToGameCalls::ShowLeaderBoard();
  AdsToGameCalls::ShowAchievements();
  AdsToGameCalls::ShowMoreGames();
  AdsToGameCalls::Rate();
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"ShowLeaderBoard", "ShowAchivements", "ShowMoreGame"}));
  EXPECT_EQ(TakeEffects().size(), 1u);  // the rating page

  g_calls.clear();
  Destroy(facadeObject);
  Frames(1);
  AdsToGameCalls::ShowLeaderBoard();
  AdsToGameCalls::ShowAchievements();
  AdsToGameCalls::ShowMoreGames();
  AdsToGameCalls::Rate();
  EXPECT_TRUE(g_calls.empty());
  EXPECT_TRUE(TakeEffects().empty());
}

// Runs without the fixture, because each DriverSession plays from scratch and the fixture's own
// facade object would spoil the first check. The inner braces end the first session before the
// second begins.
TEST(ServicesRoot, ComesIntoTheGameOnlyByWayOfTheStartUpScene) {
  {
    testing::DriverSession s;
    const auto dump = s.RunAndDump("load Game-qz\nframes 1");
    EXPECT_EQ(testing::FindObject(dump, "ServicesRoot"), nullptr);
    EXPECT_EQ(JAllCalls::instance.get(), nullptr);
  }
  testing::DriverSession s;
  // The game scene is loaded after the start-up scene, so finding the root here also shows that it
  // is kept across a scene load.
  const auto dump = s.RunAndDump("start\nframes 1\nload Game-qz\nframes 1");
  EXPECT_EQ(dump["scene"], "Game-qz");
  const auto* root = testing::FindObject(dump, "ServicesRoot");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->at("components").contains("JAllCalls"));
  EXPECT_TRUE(root->at("components").contains("PrefSetUpManager"));
  ASSERT_NE(JAllCalls::instance.get(), nullptr);
  // The static instance must be the component on that root, not one on some other object.
  EXPECT_EQ(JAllCalls::instance->gameObject().name, "ServicesRoot");
}

}  // namespace
}  // namespace sp
