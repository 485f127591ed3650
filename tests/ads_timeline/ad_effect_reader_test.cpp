// The reader on effects as the controller, the adapters and the simulated
// networks emit them: the order of nested calls, why a network had nothing,
// and what a rewarded video paid.
#include "tools/ads_timeline/ad_effect_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/config/j_ads.h"

namespace sp {
namespace {

using Fields = std::vector<std::pair<std::string, EffectValue>>;

Effect Sdk(const std::string& sdk, Fields more) {
  Fields fields{{"sdk", sdk}};
  fields.insert(fields.end(), more.begin(), more.end());
  return {"sdk", fields};
}

Effect Call(const std::string& adapter, const std::string& call, std::optional<bool> started) {
  Effect e{"ad_call", {{"adapter", adapter}, {"call", call}, {"present", true}}};
  if (started) e.fields.emplace_back("started", *started);
  return e;
}

Effect Decision(const std::string& page, const std::string& rule, const std::string& network,
                const std::string& reason = "") {
  return {"ad_decision",
          {{"page", page},
           {"rule", rule},
           {"allowed", !network.empty()},
           {"network", network},
           {"reason", reason}}};
}

void Feed(AdEffectReader& reader, const std::vector<Effect>& effects, double at = 10) {
  for (const Effect& e : effects) reader.Read(e, at, at - 1, "kitchen");
}

// The rewarded-video request asks the video network, which hands over to
// the main network inside its own call: the main network's record comes first.
TEST(AdEffectReader, ARewardedVideoFromTheFallbackPaysTheContinue) {
  AdEffectReader reader;
  const int64_t video = 2;
  Feed(reader,
       {Sdk("atlas",
            {{"call", "load"}, {"ad", video}, {"unit", JAds::atlasAndroidRewardedVideoId()}}),
        Sdk("atlas", {{"event", "loaded"}, {"ad", video}})});
  Feed(reader,
       {Sdk("vista", {{"call", "is_ready"}, {"placement", "rewardedVideo"}, {"answer", false}}),
        Sdk("atlas", {{"call", "is_loaded"}, {"ad", video}, {"answer", true}}),
        Sdk("atlas", {{"screen", "open"}, {"card", "video"}}),
        Sdk("atlas", {{"call", "show"}, {"ad", video}, {"answer", true}}),
        Call("JAtlasAds", "ShowRewardedVideoAd", true),
        Call("JVistaAds", "GiveRewardsByVista", std::nullopt),
        Decision("rewarded", "GiveRewards", "JVistaAds")},
       20);
  Feed(reader,
       {Sdk("atlas", {{"screen", "close"}, {"card", "video"}}),
        Sdk("atlas", {{"event", "rewarded"}, {"ad", video}}),
        {"reward_report", {{"delivered", true}}},
        {"video_reward", {{"watchType", "CointinueSec"}}}},
       30);

  ASSERT_EQ(reader.Decisions().size(), 1u);
  const AdDecisionEntry& d = reader.Decisions()[0];
  ASSERT_EQ(d.asked.size(), 2u);
  EXPECT_EQ(d.asked[0].network, "vista");
  EXPECT_EQ(d.asked[0].fill, "no fill");
  EXPECT_EQ(d.asked[1].network, "atlas");
  EXPECT_EQ(d.asked[1].fill, "filled");
  EXPECT_EQ(d.shown, "rewarded");
  EXPECT_EQ(d.shownBy, "atlas");
  EXPECT_DOUBLE_EQ(d.shownFor, 10);
  EXPECT_EQ(d.paid, "60 s more play");
}

// Why the main network had no interstitial: by what became of the ad it
// looked at, before the request it sends for the next one.
TEST(AdEffectReader, TheMainNetworkSaysWhyItHadNothing) {
  const int64_t ad = 7;
  const Effect start = Sdk("atlas", {{"call", "start"}, {"appId", "a"}});
  const Effect load = Sdk("atlas", {{"call", "load"}, {"ad", ad}, {"unit", "u"}});
  const Effect loaded = Sdk("atlas", {{"event", "loaded"}, {"ad", ad}});
  struct Case {
    std::vector<Effect> before;
    const char* fill;
  } cases[] = {
      {{load}, "not started"},
      {{start, load}, "still loading"},
      {{start, load, Sdk("atlas", {{"event", "failed_to_load"}, {"ad", ad}})}, "no fill"},
      {{start, load, loaded, Sdk("atlas", {{"call", "show"}, {"ad", ad}, {"answer", true}})},
       "none loaded since the last one showed"},
      {{start, load, loaded}, "had one, but another ad was on the screen"},
  };
  for (const Case& c : cases) {
    AdEffectReader reader;
    Feed(reader, c.before);
    Feed(reader,
         {Sdk("atlas", {{"call", "is_loaded"}, {"ad", ad}, {"answer", false}}),
          Sdk("atlas", {{"call", "load"}, {"ad", ad + 1}, {"unit", "u"}}),
          Call("JAtlasAds", "ShowInterstitialAd", false), Decision("levelCom", "c", "JAtlasAds")});
    ASSERT_EQ(reader.Decisions().size(), 1u);
    const AdDecisionEntry& d = reader.Decisions()[0];
    ASSERT_EQ(d.asked.size(), 1u) << c.fill;
    EXPECT_EQ(d.asked[0].fill, c.fill);
    EXPECT_TRUE(d.shown.empty());
  }
}

// The video network says it showed its ad while another held the screen.
TEST(AdEffectReader, AnAdThatFoundTheScreenTakenWasNotShown) {
  AdEffectReader reader;
  Feed(reader,
       {Sdk("vista", {{"call", "is_ready"}, {"placement", "display"}, {"answer", true}}),
        Sdk("vista", {{"call", "show"}, {"placement", "display"}}),
        Call("JVistaAds", "ShowInterstialAd", true), Decision("levelCom", "ui", "JVistaAds")});
  ASSERT_EQ(reader.Decisions().size(), 1u);
  EXPECT_EQ(AdTimeline::Outcome(reader.Decisions()[0]),
            "asked vista (had one, but another ad was on the screen): nothing shown");
}

// The banner's upkeep between two decisions is not the later one's asking.
TEST(AdEffectReader, CallsOutsideADecisionAreNotCountedInTheNext) {
  AdEffectReader reader;
  Feed(reader, {Call("JAtlasAds", "HideBanner", std::nullopt),
                Decision("menu", "ad", "", "time gate closed for 12.00 s")});
  ASSERT_EQ(reader.Decisions().size(), 1u);
  EXPECT_TRUE(reader.Decisions()[0].asked.empty());
  EXPECT_EQ(AdTimeline::Outcome(reader.Decisions()[0]), "refused: time gate closed for 12.00 s");
}

}  // namespace
}  // namespace sp
