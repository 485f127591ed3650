// The ad controller: display rules and their time gates, the fallback from
// one network to the other, page routing, the switches that stop ads, the
// Android-version gate and the start-up steps, on the runtime's clock.
#include "ads/j_ad_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_adapters.h"
#include "ads/ads_data_helper_component.h"
#include "app/system_description.h"
#include "engine/engine.h"
#include "platform/prefs/memory_pref_store.h"

namespace sp {
namespace {

// Every adapter call in order, as "atlas.ShowInterstitialAd" and so on.
std::vector<std::string> g_calls;

// Show records each call and answers `fill`, so one switch decides whether the network has ads.
// The void calls are recorded too but drop that answer.
class FakeAtlas : public AtlasAdsCalls {
 public:
  bool fill = true;
  bool ShowInterstitialAd() override { return Show("ShowInterstitialAd"); }
  bool ShowSkipVideo() override { return Show("ShowSkipVideo"); }
  bool ShowRewardedVideoAd() override { return Show("ShowRewardedVideoAd"); }
  void ShowBanner() override { Show("ShowBanner"); }
  void HideBanner() override { Show("HideBanner"); }
  void CreateBanner() override { Show("CreateBanner"); }
  void InitializeAll() override { Show("InitializeAll"); }

 private:
  bool Show(const char* call) {
    g_calls.push_back(std::string("atlas.") + call);
    return fill;
  }
};

class FakeVista : public VistaAdsCalls {
 public:
  bool fill = true;
  bool ShowInterstialAd() override { return Show("ShowInterstialAd"); }
  bool ShowInterstialVideoAd() override { return Show("ShowInterstialVideoAd"); }
  void ShowAds() override { Show("ShowAds"); }
  void GiveRewardsByVista() override { Show("GiveRewardsByVista"); }
  void GiveRewards() override { Show("GiveRewards"); }
  void Initialize() override { Show("Initialize"); }

 private:
  bool Show(const char* call) {
    g_calls.push_back(std::string("vista.") + call);
    return fill;
  }
};

FakeAtlas g_atlas;
FakeVista g_vista;

// A configuration text whose page "levelCom" names `rule`; gaps 120 and 30.
std::string ConfigWith(const std::string& levelCom, const std::string& loading = "OFF",
                       const std::string& versions = "0.9") {
  // Pages carry different rules so that a routing test can tell them apart by the calls they
  // cause. The default `versions`, 0.9, differs from the 1.4 that ControllerRun gives the app, so
  // the version switch stays off unless a test lists 1.4.
  return "sno:1#c:x#a:y#u:z#pages:menu:ad|settings:0|levelSel:c|upgrade:u|store:0|loading:" +
         loading + "|modeSel:0|levelCom:" + levelCom +
         "|levelFail:ui|gameWin:0|paused:mv|other:Heron#timing:interstitial:120|video:30"
         "#e:c|a|u|s|Yes#f:c|a|u|s|Yes#b:c|a|u|s|Yes#m:c|a|u|s|Yes#rate:Yes#banner:Yes"
         "#cbanner:Yes#video:Yes#notification:Yes#share:Yes#visitor:a;b;ip;cc;country;city"
         "#unused#versions:" +
         versions;
}

// A fresh runtime with the services object of the ad controller; the
// configuration request fails at once (no network), so `config` is the
// built-in text it parses.
class ControllerRun {
 public:
  explicit ControllerRun(const std::string& config,
                         const std::string& os = "Android OS 10 / API-29",
                         const std::string& initializeType = "0", const std::string& corvid = "") {
    InitRuntime({.prefs = &prefs_, .osText = os, .appVersion = "1.4"});
    // IsAdsdisable is static and outlives the controller, so this comes before a new one is made;
    // left over from the version test, it would stop the ads of later runs.
    JAdController::ResetRun();
    g_calls.clear();
    g_atlas.fill = g_vista.fill = true;
    AdAdapters::atlas.Fill([]() -> AtlasAdsCalls* { return &g_atlas; });
    AdAdapters::vista.Fill([]() -> VistaAdsCalls* { return &g_vista; });
    ObjectTemplate services{.name = "AdServices"};
    services.With<AdsDataHelperComponent>().With<JAdController>([&](JAdController& c) {
      c.defaultServerData = config;
      c.initializeType = initializeType;
      c.shouldShowCorvid = corvid;
    });
    object_ = Instantiate(services);
    // After this one frame the clock reads 0.5. Tests that set clocks by hand do so later, since
    // the configuration's arrival writes clock A.
    RunFrame(0.5);  // the start routine runs and parses
  }
  // The adapter slots are static, so they are emptied here; otherwise a later test without
  // ControllerRun would reach these fakes. CloseRuntime runs while object_ and prefs_ are still
  // alive, as members are destroyed after this body.
  ~ControllerRun() {
    AdAdapters::atlas = {};
    AdAdapters::vista = {};
    CloseRuntime();
  }
  ControllerRun(const ControllerRun&) = delete;
  ControllerRun& operator=(const ControllerRun&) = delete;

  JAdController& controller() { return *object_->GetComponent<JAdController>(); }

  // Game time advances in half seconds, exactly representable, to `seconds`.
  void AdvanceTo(double seconds) {
    while (Time() < seconds) RunFrame(0.5);
  }

  // The decisions emitted since the last call, and the adapter calls.
  std::vector<Effect> Decisions() {
    std::vector<Effect> decisions;
    for (Effect& e : TakeEffects())
      if (e.kind == "ad_decision") decisions.push_back(std::move(e));
    return decisions;
  }
  std::vector<std::string> TakeCalls() { return std::exchange(g_calls, {}); }

 private:
  MemoryPrefStore prefs_;
  ObjectRef object_;
};

// An absent field gives a marker string, so EXPECT_EQ prints "<absent>" beside the expected value.
// With a repeated key the first one wins.
EffectValue FieldOf(const Effect& e, const std::string& name) {
  for (const auto& [key, value] : e.fields)
    if (key == name) return value;
  return std::string("<absent>");
}

// One ShowAd request and what it must leave behind. `calls` serves twice: it is the exact list of
// network calls, and when it is empty the test expects `allowed` to be false.
struct RuleCase {
  std::string rule;
  float clockA, clockC, clockU;  // last shown, seconds
  double now;
  bool atlasFill, vistaFill;
  std::string corvid;
  std::vector<std::string> calls;  // expected adapter calls
  std::string network;             // asked first; "" when none was asked
  float afterA, afterC, afterU;    // clocks after the request
};

// A time gate opens when `now` less the rule's clock reaches the gap. For "ui" with clock U at
// 130, a request at 200 has 70 s of 120 behind it and is refused; from clock 0 a request at
// exactly 120 passes. Where a rule has a second network, it is asked just when the first answers
// false.
TEST(JAdController, DecidesEachRuleByItsGateAndFallsBackBetweenNetworks) {
  // The rows also show which clock a rule reads. In the "c" row with clock A at 90, A has run 30 s
  // by 120, yet the request passes, because C is still 0. In the next row C stands at 10, so 110 s
  // have passed and it is refused.
  const std::vector<RuleCase> cases = {
      // "ui": interstitial gap on clock U, video network first.
      {"ui", 0, 0, 0, 50, true, true, "", {}, "", 0, 0, 0},
      {"ui", 0, 0, 0, 130, true, true, "", {"vista.ShowInterstialAd"}, "JVistaAds", 0, 0, 130},
      {"ui", 0, 0, 130, 200, true, true, "", {}, "", 0, 0, 130},
      {"ui",
       0,
       0,
       0,
       120,
       true,
       false,
       "",
       {"vista.ShowInterstialAd", "atlas.ShowInterstitialAd"},
       "JVistaAds",
       0,
       0,
       120},
      // Neither network fills: the clock still restarts.
      {"ui",
       0,
       0,
       0,
       150,
       false,
       false,
       "",
       {"vista.ShowInterstialAd", "atlas.ShowInterstitialAd"},
       "JVistaAds",
       0,
       0,
       150},
      // "u" and "mv": video gap (30) on clock U; the gate opens at remaining 0.
      {"u", 0, 0, 0, 29.5, true, true, "", {}, "", 0, 0, 0},
      {"u", 0, 0, 0, 30, true, true, "", {"vista.ShowInterstialVideoAd"}, "JVistaAds", 0, 0, 30},
      {"u",
       0,
       0,
       10,
       45,
       true,
       false,
       "",
       {"vista.ShowInterstialVideoAd", "atlas.ShowSkipVideo"},
       "JVistaAds",
       0,
       0,
       45},
      {"mv", 0, 0, 0, 31, false, false, "", {"vista.ShowAds"}, "JVistaAds", 0, 0, 31},
      // "ad": clock A, main network first; configuration at 5, request at 100.
      {"ad", 5, 0, 0, 100, true, true, "", {}, "", 5, 0, 0},
      {"ad", 5, 0, 0, 125, true, true, "", {"atlas.ShowInterstitialAd"}, "JAtlasAds", 125, 0, 0},
      {"ad",
       5,
       0,
       0,
       130,
       false,
       true,
       "",
       {"atlas.ShowInterstitialAd", "vista.ShowInterstialAd"},
       "JAtlasAds",
       130,
       0,
       0},
      // "c": clock C, main network only, and clock A restarts too.
      {"c", 90, 0, 0, 120, false, true, "", {"atlas.ShowInterstitialAd"}, "JAtlasAds", 120, 120, 0},
      {"c", 0, 10, 0, 120, true, true, "", {}, "", 0, 10, 0},
      // "mrd" acts only when shouldShowCorvid is "true".
      {"mrd", 0, 0, 0, 500, true, true, "", {}, "", 0, 0, 0},
      {"mrd", 0, 0, 0, 500, true, true, "True", {}, "", 0, 0, 0},
      {"mrd",
       0,
       0,
       0,
       500,
       true,
       false,
       "true",
       {"vista.ShowInterstialAd", "atlas.ShowInterstitialAd"},
       "JVistaAds",
       500,
       0,
       0},
      // Direct shows: no gate, no clock except Kestrel's A.
      {"Heron",
       0,
       0,
       0,
       1,
       false,
       true,
       "",
       {"atlas.ShowInterstitialAd", "vista.ShowInterstialAd"},
       "JAtlasAds",
       0,
       0,
       0},
      {"Kestrel", 0, 0, 0, 2, false, true, "", {"atlas.ShowInterstitialAd"}, "JAtlasAds", 2, 0, 0},
      {"Corvid", 0, 0, 0, 3, true, true, "", {"vista.ShowInterstialAd"}, "JVistaAds", 0, 0, 0},
      {"DirectAds", 0, 0, 0, 4, true, true, "", {"vista.ShowInterstialAd"}, "JVistaAds", 0, 0, 0},
      // Values that name no rule show nothing.
      {"0", 0, 0, 0, 500, true, true, "", {}, "", 0, 0, 0},
      {"", 0, 0, 0, 500, true, true, "", {}, "", 0, 0, 0},
      {"UI", 0, 0, 0, 500, true, true, "", {}, "", 0, 0, 0},
      {"ShowHeron", 0, 0, 0, 500, true, true, "", {}, "", 0, 0, 0},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE("rule \"" + c.rule + "\" at " + std::to_string(c.now));
    ControllerRun run(ConfigWith(c.rule), "Android OS 10 / API-29", "0", c.corvid);
    JAdController& ctl = run.controller();
    // Clocks A, C and U are these three fields in turn. Set any earlier, previousTime would be
    // overwritten with 0.5 when the configuration arrives.
    ctl.previousTime = c.clockA;
    ctl.previousTimec = c.clockC;
    ctl.previousTimeu = c.clockU;
    run.AdvanceTo(c.now);
    // The frames up to `now` also run start-up steps, so their calls and effects are thrown away
    // here. The fills change after that because the constructor turned both on.
    run.TakeCalls();
    run.Decisions();
    g_atlas.fill = c.atlasFill;
    g_vista.fill = c.vistaFill;
    ctl.ShowAd("levelCom");
    EXPECT_EQ(run.TakeCalls(), c.calls);
    const std::vector<Effect> decisions = run.Decisions();
    // One request gives one decision, even if it is refused or goes on to a second network. The
    // network named is the one asked first: for "ui" at 120 it is JVistaAds, though the main
    // network fills.
    ASSERT_EQ(decisions.size(), 1u);
    EXPECT_EQ(FieldOf(decisions[0], "page"), EffectValue(std::string("levelCom")));
    EXPECT_EQ(FieldOf(decisions[0], "rule"), EffectValue(c.rule));
    EXPECT_EQ(FieldOf(decisions[0], "allowed"), EffectValue(!c.calls.empty()));
    EXPECT_EQ(FieldOf(decisions[0], "network"), EffectValue(c.network));
    EXPECT_FLOAT_EQ(ctl.previousTime, c.afterA);
    EXPECT_FLOAT_EQ(ctl.previousTimec, c.afterC);
    EXPECT_FLOAT_EQ(ctl.previousTimeu, c.afterU);
  }
}

// An allowed request moves the cycle one step: interstitial at 120, video at 240, rewarded video
// at 360, interstitial again at 480. The request at 180 comes 60 s after the last show, past the
// video gap of 30 but inside the interstitial gap of 120, so the video step too waits for the
// longer gap.
TEST(JAdController, CyclesInterstitialVideoAndRewardedVideoUnderIvr) {
  ControllerRun run(ConfigWith("ivr"));
  JAdController& ctl = run.controller();
  run.AdvanceTo(1);  // past the start-up calls
  run.TakeCalls();
  const std::vector<std::pair<double, std::vector<std::string>>> requests = {
      {120, {"atlas.ShowInterstitialAd"}}, {180, {}},  // gate closed: the step stays
      {240, {"atlas.ShowSkipVideo"}},      {360, {"vista.GiveRewards"}},
      {480, {"atlas.ShowInterstitialAd"}},
  };
  for (const auto& [at, calls] : requests) {
    run.AdvanceTo(at);
    ctl.ShowAd("levelCom");
    EXPECT_EQ(run.TakeCalls(), calls) << "at " << at;
  }
  EXPECT_EQ(ctl.currentIVRCount, 2);
  g_atlas.fill = false;
  run.AdvanceTo(600);
  ctl.ShowAd("levelCom");
  EXPECT_EQ(run.TakeCalls(),
            (std::vector<std::string>{"atlas.ShowSkipVideo", "vista.ShowInterstialVideoAd"}));
}

// Step 0 acts as step 1 and leaves the count at 2. Step 4 asks no network: at 300 the gate has
// been open since 240, yet clock U stays at 120, so an idle step does not use up the gap.
TEST(JAdController, TreatsStepZeroAsOneAndOtherStepsAsNothing) {
  ControllerRun run(ConfigWith("ivr"));
  JAdController& ctl = run.controller();
  run.AdvanceTo(120);
  run.TakeCalls();
  ctl.currentIVRCount = 0;
  ctl.ShowAd("levelCom");
  EXPECT_EQ(run.TakeCalls(), std::vector<std::string>{"atlas.ShowInterstitialAd"});
  EXPECT_EQ(ctl.currentIVRCount, 2);
  ctl.currentIVRCount = 4;
  run.AdvanceTo(300);
  ctl.ShowAd("levelCom");
  EXPECT_TRUE(run.TakeCalls().empty());
  EXPECT_FLOAT_EQ(ctl.previousTimeu, 120);
}

struct PageCase {
  std::string at;
  std::vector<std::string> calls;
};

// Both networks fill here, so a route shows as the single call of the network its rule asks first.
// A name that differs just in case, such as "Menu", finds no page.
TEST(JAdController, RoutesPageNamesExactly) {
  // menu "ad", levelSel "c", upgrade "u", levelFail "ui", paused "mv", other
  // "Heron"; every gate is open at 500.
  const std::vector<PageCase> cases = {
      {"menu", {"atlas.ShowInterstitialAd"}},
      {"Menu", {}},
      {"Null", {"atlas.ShowInterstitialAd"}},  // the rule "ad"
      {"levelSel", {"atlas.ShowInterstitialAd"}},
      {"upgrade", {"vista.ShowInterstialVideoAd"}},
      {"levelFail", {"vista.ShowInterstialAd"}},
      {"paused", {"vista.ShowAds"}},
      {"other", {"atlas.ShowInterstitialAd"}},
      {"settings", {}},
      {"loading", {}},  // its value OFF switches loading ads off
      {"", {}},
      {"levelCom ", {}},
  };
  // In a shared run one row could close another's gate: "levelSel" under "c" also restarts clock
  // A, on which "menu" depends.
  for (const PageCase& c : cases) {
    ControllerRun run(ConfigWith("0"));
    run.AdvanceTo(500);
    run.TakeCalls();
    run.controller().ShowAd(c.at);
    EXPECT_EQ(run.TakeCalls(), c.calls) << "\"" << c.at << "\"";
  }
}

struct LoadingCase {
  std::string value;
  bool shows;
};

// The loading value is a switch, not a rule: "0" lets the ad through here, and "OFF " with its
// trailing space is not the word. The request comes at 0.5 s, so no gap holds it back.
TEST(JAdController, LoadingAdsStopOnlyForOffInAnyCase) {
  const std::vector<LoadingCase> cases = {
      {"OFF", false}, {"off", false}, {"Off", false}, {"OFF ", true}, {"", true}, {"0", true},
  };
  for (const LoadingCase& c : cases) {
    ControllerRun run(ConfigWith("0", c.value));
    run.TakeCalls();
    run.controller().ShowAd("loading");
    EXPECT_EQ(!run.TakeCalls().empty(), c.shows) << "\"" << c.value << "\"";
  }
}

TEST(JAdController, InitializeTypeMinusOneStopsPageAdsButNotBannersOrVideos) {
  // Nothing else here would hold the ads back: "Heron" has no gate, the loading value is not OFF
  // and 500 s are past both gaps. The silence comes from the type -1 alone.
  ControllerRun run(ConfigWith("Heron", ""), "Android OS 10 / API-29", "-1");
  JAdController& ctl = run.controller();
  run.AdvanceTo(500);
  run.TakeCalls();
  for (const char* page : {"levelCom", "menu", "loading", "Null"}) ctl.ShowAd(page);
  ctl.ShowDirectAds();
  ctl.ShowLoadingAds();
  EXPECT_TRUE(run.TakeCalls().empty());
  ctl.ShowBanner();
  EXPECT_TRUE(ctl.ShowRewardedAdAltas());
  ctl.GiveRewards();
  EXPECT_EQ(run.TakeCalls(),
            (std::vector<std::string>{"atlas.ShowBanner", "atlas.ShowRewardedVideoAd",
                                      "vista.GiveRewardsByVista"}));
}

// The list "0.9;1.4" holds the app version of the run, and one match is enough. Unlike the type
// -1, this switch also stops rewarded videos and banner calls, hiding included.
TEST(JAdController, TheAppsOwnVersionStopsEveryAdForTheRun) {
  ControllerRun run(ConfigWith("Heron", "", "0.9;1.4"));
  JAdController& ctl = run.controller();
  EXPECT_TRUE(JAdController::IsAdsdisable);
  run.AdvanceTo(500);
  run.TakeCalls();
  ctl.ShowAd("levelCom");
  ctl.ShowAd("loading");
  ctl.ShowDirectAds();
  ctl.ShowBanner();
  ctl.HideBanner();
  EXPECT_FALSE(ctl.ShowRewardedAdAltas());
  ctl.GiveRewards();
  EXPECT_TRUE(run.TakeCalls().empty());
  for (const Effect& d : run.Decisions())
    EXPECT_EQ(FieldOf(d, "allowed"), EffectValue(false))
        << std::get<std::string>(FieldOf(d, "page"));
}

// A network whose requests never finish.
class SilentHttpClient : public HttpClient {
 public:
  WebRequestId Send(const WebRequest&) override { return ++sent; }
  std::vector<std::pair<WebRequestId, WebResult>> TakeFinished() override { return {}; }
  void WaitAll() override {}
  size_t InFlight() const override { return sent; }
  WebRequestId sent = 0;
};

// ControllerRun cannot serve here: its request fails at once, which brings in the built-in text.
// With the request left open that text must stay unused, although its "Heron" would show an ad
// without a gate.
TEST(JAdController, ShowsNothingBeforeTheConfigurationArrives) {
  SilentHttpClient web;
  InitRuntime({.web = &web});
  ObjectTemplate services{.name = "AdServices"};
  services.With<AdsDataHelperComponent>().With<JAdController>(
      [](JAdController& c) { c.defaultServerData = ConfigWith("Heron"); });
  ObjectRef object = Instantiate(services);
  for (int i = 0; i < 50; ++i) RunFrame(0.5);
  g_calls.clear();
  AdAdapters::atlas.Fill([]() -> AtlasAdsCalls* { return &g_atlas; });
  AdAdapters::vista.Fill([]() -> VistaAdsCalls* { return &g_vista; });
  JAdController& ctl = *object->GetComponent<JAdController>();
  // Fifty frames send one request and no repeat. The helper is found as well, so the refusals
  // below come from the awaited configuration, not from an absent component.
  ASSERT_EQ(web.sent, 1u);
  ASSERT_TRUE(ctl.adsHelper);
  for (const char* page : {"menu", "levelCom", "other", "Null"}) ctl.ShowAd(page);
  ctl.ShowBanner();
  EXPECT_FALSE(ctl.ShowRewardedAdAltas());
  ctl.GiveRewards();
  // GoogleTest evaluates the streamed part on failure alone, so front() is not called on an empty
  // list.
  EXPECT_TRUE(g_calls.empty()) << g_calls.front();
  AdAdapters::atlas = {};
  AdAdapters::vista = {};
  CloseRuntime();
}

// An empty slot acts like a network that answers false: "ui" asks the video network first, then
// passes to the main one. With both slots empty a rewarded video reports false.
TEST(JAdController, AnAbsentAdapterCountsAsNoAdStarted) {
  ControllerRun run(ConfigWith("ui"));
  AdAdapters::vista = {};
  JAdController& ctl = run.controller();
  run.AdvanceTo(130);
  run.TakeCalls();
  ctl.ShowAd("levelCom");
  EXPECT_EQ(run.TakeCalls(), std::vector<std::string>{"atlas.ShowInterstitialAd"});
  AdAdapters::atlas = {};
  EXPECT_FALSE(ctl.ShowRewardedAdAltas());
}

struct GateCase {
  std::string os;
  bool passes;
};

// The part before the slash is read as a version and must be above 5.0. A version longer than four
// characters is cut to three: "7.1.1" becomes "7.1" and passes, "5.0.2" becomes "5.0" and does
// not. A text with no readable number passes, so a desktop system keeps its ads.
TEST(JAdController, PassesTheAndroidGateOnlyAboveTheLowestVersion) {
  const std::vector<GateCase> cases = {
      {"Android OS 9 / API-28", true},
      {"Android OS 10 / API-29", true},
      {"Android OS 7.1.1 / API-25", true},
      {"Android OS 5.0.2 / API-21", false},
      {"Android OS 4.4.2 / API-19", false},
      {"Android OS 5.1.1 / API-22", true},
      {"Android OS 5.0 / API-21", false},
      {"Android OS 5.01 / API-21", true},    // four characters are kept whole
      {"Android OS 5.0.1 / API-21", false},  // longer than four: "5.0"
      {"Android OS / API-21", true},         // nothing left to read
      {"Android OS 1.2.3.4 / API-1", false},
      {"Android OS -1 / API-1", false},  // a signed number, below the lowest version
      {"Android OS -9.5 / API-1", false},
      {"Android OS +6 / API-23", true},
      {"Android OS - / API-1", true},  // a sign alone is no number
      {"Android OS 5-1 / API-22", true},
      {"Linux 6.1.0 / Debian GNU/Linux 12 (bookworm)", true},
      {"4.4", false},  // a bare number is read as a version too
      {"", true},
      {"/", true},
      {SystemDescription(), true},
  };
  for (const GateCase& c : cases) {
    InitRuntime({.osText = c.os});
    ObjectTemplate services{.name = "AdServices"};
    services.With<JAdController>();
    ObjectRef object = Instantiate(services);
    EXPECT_EQ(object->GetComponent<JAdController>()->ShouldEnableAds(), c.passes) << c.os;
    CloseRuntime();
  }
}

// The start-up calls are the thing checked, so they are not drained first. By 2 s they have come
// in a fixed order, the video network before the main one.
TEST(JAdController, StartsTheNetworksOnlyWhenTheGatePasses) {
  for (const GateCase& c :
       {GateCase{"Android OS 10 / API-29", true}, GateCase{"Android OS 4.4.2 / API-19", false}}) {
    ControllerRun run(ConfigWith("ui"), c.os);
    run.AdvanceTo(2);
    std::vector<std::string> expected;
    if (c.passes) expected = {"vista.Initialize", "atlas.InitializeAll", "atlas.CreateBanner"};
    EXPECT_EQ(run.TakeCalls(), expected) << c.os;
  }
}

// A page, loading or direct ad would start the video network on its own;
// below the gate each is refused and no network is asked.
TEST(JAdController, BelowTheGateNoAdStartsANetwork) {
  ControllerRun run(ConfigWith("ui", "ad"), "Android OS 4.4.2 / API-19");
  run.AdvanceTo(200);
  run.Decisions();
  JAdController& ctl = run.controller();
  for (int i = 0; i < 3; ++i) {
    ctl.ShowAd("levelCom");
    ctl.ShowLoadingAds();
    ctl.ShowDirectAds();
  }
  // Calls have not been drained since the constructor, so the empty list covers the start-up steps
  // as well.
  EXPECT_EQ(run.TakeCalls(), std::vector<std::string>{});
  const std::vector<Effect> decisions = run.Decisions();
  ASSERT_EQ(decisions.size(), 9u);
  for (const Effect& d : decisions) {
    EXPECT_EQ(FieldOf(d, "allowed"), EffectValue(false));
    EXPECT_EQ(FieldOf(d, "reason"),
              EffectValue(std::string("the ad networks are off on this Android version")));
  }
}

// Clock A begins at the arrival and not at 0, so with a gap of 120 the first "ad" request here
// could pass at 120.5.
TEST(JAdController, StartsClockAWhenTheConfigurationArrives) {
  ControllerRun run(ConfigWith("ad"));
  JAdController& ctl = run.controller();
  EXPECT_FLOAT_EQ(ctl.previousTime, 0.5);  // the failed request ends in the first frame
  EXPECT_EQ(ctl.imagePathUrl, "https://sandpiper.example/mobilegames/datagames/imgads/");
  EXPECT_EQ(ctl.adsHelper.get(), AdsDataHelperComponent::instance.get());
  EXPECT_EQ(AdsDataHelperComponent::Data()->adsPages.levelCom, "ad");
  EXPECT_EQ(SleepTimeout(), -1);  // the screen never sleeps while the app runs
}

}  // namespace
}  // namespace sp
