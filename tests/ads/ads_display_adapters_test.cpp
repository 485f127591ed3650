// The network adapters on their own with the simulated networks: an adapter
// that goes while its network still answers, an ad replaced while it shows,
// and a video network that does not run on the platform.
#include <gtest/gtest.h>

#include <string>

#include "ads/j_atlas_ads.h"
#include "ads/j_vista_ads.h"
#include "platform/sdk/ad_screen.h"
#include "platform/sdk/atlas_sdk_simulator.h"
#include "platform/sdk/meridian_events.h"
#include "platform/sdk/vista_sdk_simulator.h"
#include "tests/common/log_lines.h"
#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

using testing::LogHas;

// Drives the ad network adapters against simulated networks and checks what they do when an answer
// comes late, an ad is replaced or a network is unsupported. The fixture installs the simulators
// before a test creates its adapter, and Frames lets time pass so that pending loads can finish.
// Network calls are recorded as effects; counting them also takes them, so a count covers only
// what happened since the last take.
int Calls(const std::string& sdk, const std::string& call) {
  int n = 0;
  for (const Effect& e : TakeEffects()) {
    bool network = false, named = false;
    for (const auto& [key, value] : e.fields) {
      const std::string* text = std::get_if<std::string>(&value);
      network |= key == "sdk" && text && *text == sdk;
      named |= key == "call" && text && *text == call;
    }
    n += e.kind == "sdk" && network && named;
  }
  return n;
}

class AdsDisplayAdapters : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    AdScreen::Install();
    AtlasSdkSimulator::Install();
    VistaSdkSimulator::Install();
    MeridianEvents::Install();
  }
  // The new object holds the component, so the reference is valid only until that object is
  // destroyed.
  template <class T>
  static T& Make(const char* name) {
    return *CreateObject(name)->AddComponent<T>();
  }
};

TEST_F(AdsDisplayAdapters, EventsAfterTheAdapterWentAreIgnored) {
  JAtlasAds& atlas = Make<JAtlasAds>("AtlasAds");
  atlas.InitializeAll();  // an interstitial and the rewarded video loading
  Destroy(atlas.self());
  // Long enough for the pending loads to answer, which must then find no adapter and only leave a
  // log line.
  Frames(60);
  EXPECT_FALSE(JAtlasAds::instance);
  EXPECT_TRUE(LogHas("an interstitial event arrived after the adapter was destroyed"));
}

TEST_F(AdsDisplayAdapters, AdReplacedWhileItShowsLeavesItsSuccessorsRequestAlone) {
  JAtlasAds& atlas = Make<JAtlasAds>("AtlasAds");
  atlas.InitializeAll();
  Frames(60);
  TakeEffects();
  ASSERT_TRUE(atlas.ShowInterstitialAd());
  // Kept because the next show puts a new id in atlas.interstitial, and the close below belongs to
  // the old one.
  const AtlasSdk::AdId shown = atlas.interstitial;
  EXPECT_FALSE(atlas.ShowInterstitialAd()) << "spent: a new request starts, nothing shows";
  ASSERT_NE(atlas.interstitial, shown);
  ASSERT_TRUE(atlas.isInterstitialAdLoading);

  ASSERT_EQ(AdScreen::Close(), "");  // the first one closes while the second loads
  EXPECT_TRUE(atlas.isInterstitialAdLoading) << "the successor's request is still under way";
  EXPECT_FALSE(AtlasSdk::current->IsLoaded(shown));
  EXPECT_FALSE(atlas.ShowInterstitialAd());
  // Counts since the effects were taken before the first show, so it covers both refused shows:
  // the first requests the replacement, the second finds it still loading.
  EXPECT_EQ(Calls("atlas", "create_interstitial"), 1) << "one replacement, no third request";
  Frames(60);
  EXPECT_FALSE(atlas.isInterstitialAdLoading);
  EXPECT_TRUE(atlas.ShowInterstitialAd());
}

TEST_F(AdsDisplayAdapters, UnsupportedVideoNetworkAnswersFalseAndTriesToStartAgain) {
  ASSERT_EQ(VistaSdkSimulator::Installed()->Command("supported off"), "");
  JVistaAds& vista = Make<JVistaAds>("VistaAds");
  vista.Initialize();
  EXPECT_FALSE(vista.isInitialized);
  // Drops the attempt made by Initialize, so the three counted below come from the three show
  // calls.
  TakeEffects();
  EXPECT_FALSE(vista.ShowInterstialAd());
  EXPECT_FALSE(vista.ShowInterstialVideoAd());
  vista.ShowAds();
  EXPECT_EQ(Calls("vista", "is_supported"), 3) << "every show tries to start the network";
  EXPECT_EQ(AdScreen::Current(), nullptr);
  EXPECT_FALSE(vista.isReadyAds());
}

}  // namespace
}  // namespace sp
