// The ads dry run end to end, in this process: configuration texts played
// over autoplayed sessions, and what their timelines say.
#include "tools/ads_timeline/ad_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/engine.h"
#include "platform/prefs/memory_pref_store.h"
#include "scenes/game_content.h"
#include "tools/ads_timeline/ad_timeline_svg.h"
#include "tools/ads_timeline/config_text_web.h"

namespace sp {
namespace {

// A test names just the parts it changes, as in {.interstitial = 60}, in the order declared here.
// By default levelCom is the one page with a rule that shows ads; rewarded videos are on as well.
struct Text {
  std::string menu = "0", levelCom = "ui", levelFail = "0";
  int interstitial = 120;
  std::string rewarded = "Yes", versions;

  // A whole configuration text with these pages, gap and switches.
  std::string Whole() const {
    const std::string none = "comId:|appId:|url:|image:|show:no";
    return "sno:1#comId:com.sandpiper.bistro#appId:sandpiperbistro#url:x#pages:menu:" + menu +
           "|settings:0|levelSel:0|upgrade:0|store:0|loading:OFF|modeSel:0|levelCom:" + levelCom +
           "|levelFail:" + levelFail +
           "|gameWin:0|paused:0|other:0#timing:interstitial:" + std::to_string(interstitial) +
           "|video:30#exitgame:" + none + "#featuregame:" + none + "#bigadgame:" + none +
           "#moregames:" + none + "#rate:Yes#banner:No#cbanner:No#rewardedvideo:" + rewarded +
           "#notification:Yes#share:Yes#visitor:offline;builtin;;;;#unused#versions:" + versions;
  }
};

// A fresh install plays the session; `advance` levels are won already.
AdTimeline Play(const Text& text, AdSessionOptions options, int advance = 0) {
  // The runtime gets pointers to the store and the web client, so both are declared first and
  // outlive CloseRuntime. The timeline is read after the runtime has closed.
  MemoryPrefStore prefs;
  ConfigTextWeb web(text.Whole());
  InitRuntime({.seed = options.seed, .prefs = &prefs, .web = &web, .deterministicWeb = true});
  RegisterGameContent();
  // Written before the session starts, so that the game finds these levels won; with 0 the key
  // stays unset.
  if (advance > 0) prefs.SetInt("userLevelAdvance", advance);
  AdTimeline timeline = AdSession::Play(options);
  CloseRuntime();
  return timeline;
}

// The pointers lead into t.decisions, so `t` must outlive the result; a temporary timeline would
// leave them dangling. A request that was allowed but put nothing on the screen is left out.
std::vector<const AdDecisionEntry*> Shown(const AdTimeline& t, const std::string& page) {
  std::vector<const AdDecisionEntry*> found;
  for (const AdDecisionEntry& d : t.decisions)
    if (d.page == page && !d.shown.empty()) found.push_back(&d);
  return found;
}

TEST(AdSession, TheInterstitialGapSetsHowOftenOneShows) {
  const AdSessionOptions options{.minutes = 20, .skill = "perfect"};
  // Both sessions share their options, so the gap is the one difference. Twenty minutes hold
  // twenty gaps of 60 s but five of 240 s; the lead asked for below is smaller, since a show also
  // needs a request.
  const AdTimeline shortGap = Play({.interstitial = 60}, options);
  const AdTimeline longGap = Play({.interstitial = 240}, options);

  const auto often = Shown(shortGap, "levelCom"), seldom = Shown(longGap, "levelCom");
  ASSERT_GE(seldom.size(), 2u);
  EXPECT_GT(often.size(), seldom.size() + 2);
  // Every shown interstitial came a whole gap (on the game clock) after the one before.
  for (const auto& [shown, gap] : {std::pair{often, 60.0}, std::pair{seldom, 240.0}})
    for (size_t i = 1; i < shown.size(); ++i)
      EXPECT_GE(shown[i]->clock - shown[i - 1]->clock, gap - 0.01) << "at " << shown[i]->at;
  // What the long gap held back it refused, and said so.
  const auto refusedGate = [](const AdTimeline& t) {
    // The reason goes on with the seconds left, which vary, so its prefix is compared.
    return std::count_if(t.decisions.begin(), t.decisions.end(), [](const AdDecisionEntry& d) {
      return d.page == "levelCom" && !d.allowed && d.reason.starts_with("time gate closed for ");
    });
  };
  EXPECT_GT(refusedGate(longGap), refusedGate(shortGap));
  // Shows and gate refusals add up to the whole of the levelCom decisions, so no request was
  // allowed and then left without an ad.
  EXPECT_EQ(Shown(longGap, "levelCom").size() + refusedGate(longGap),
            static_cast<size_t>(
                std::count_if(longGap.decisions.begin(), longGap.decisions.end(),
                              [](const AdDecisionEntry& d) { return d.page == "levelCom"; })));
}

// In the first case the three page rules would show ads, so the version list has to stop them.
// Rewarded videos stay "Yes" in that text, yet they too must be refused.
TEST(AdSession, ATextThatSwitchesAdsOffShowsNoneAndSaysWhyEachTime) {
  struct Case {
    const char* name;
    Text text;
    std::set<std::string> reasons;
  } cases[] = {
      {"this version switched off",
       {.menu = "ad", .levelFail = "u", .versions = "0.9;1.0"},
       {"ads are off for this app version", "rewarded videos are off"}},
      {"every page 0 and no rewarded videos",
       {.levelCom = "0", .rewarded = "No"},
       {"rule \"0\" shows nothing", "rewarded videos are off"}},
  };
  for (const Case& c : cases) {
    const AdTimeline t = Play(c.text, {.minutes = 15, .seed = 3}, 20);
    // Without this lower bound the loop below could pass by finding no decisions.
    ASSERT_GT(t.decisions.size(), 10u) << c.name;
    const std::string text = t.Text(c.name);
    for (const AdDecisionEntry& d : t.decisions) {
      EXPECT_FALSE(d.allowed) << c.name << ": " << AdTimeline::Outcome(d);
      EXPECT_TRUE(d.shown.empty()) << c.name;
      EXPECT_TRUE(c.reasons.contains(d.reason)) << c.name << ": \"" << d.reason << "\"";
      EXPECT_NE(text.find("refused: " + d.reason), std::string::npos) << c.name;
    }
    EXPECT_EQ(t.Summary().shownCount, 0) << c.name;
  }
}

// The gap of 30 s leaves room for the three shows demanded. `asked` keeps the order of asking:
// under "ad" it holds atlas with "no fill", then vista with "filled", and shownBy names the
// second.
TEST(AdSession, ANetworkWithoutFillHandsOverToTheOther) {
  struct Case {
    const char* rule;  // which network the rule asks first
    AdSessionOptions options;
    std::string empty, fallback;
  } cases[] = {
      {"ad", {.minutes = 15, .atlasFill = false}, "atlas", "vista"},
      {"ui", {.minutes = 15, .vistaFill = false}, "vista", "atlas"},
  };
  for (const Case& c : cases) {
    const AdTimeline t = Play({.levelCom = c.rule, .interstitial = 30}, c.options);
    const auto shown = Shown(t, "levelCom");
    ASSERT_GE(shown.size(), 3u) << c.rule;
    for (const AdDecisionEntry* d : shown) {
      EXPECT_EQ(d->shownBy, c.fallback) << c.rule;
      ASSERT_EQ(d->asked.size(), 2u) << c.rule;
      EXPECT_EQ(d->asked[0].network, c.empty);
      EXPECT_EQ(d->asked[0].fill, "no fill");
      EXPECT_EQ(d->asked[1].network, c.fallback);
      EXPECT_EQ(d->asked[1].fill, "filled");
    }
    const std::string line = "asked " + c.empty + " (no fill), then " + c.fallback +
                             " (filled): interstitial from " + c.fallback;
    EXPECT_NE(t.Text("").find(line), std::string::npos) << c.rule;
  }
}

TEST(AdSession, AVideoTakenAtAnOfferPaysWhatTheOfferSaid) {
  // The last levels, where the person at ease runs out of time now and then.
  const AdTimeline t = Play({}, {.minutes = 30, .seed = 1}, 21);
  const auto rewarded = Shown(t, "rewarded");
  // The session's player takes the offers, not the test, so a session without one must fail here
  // and not pass through an empty loop.
  ASSERT_FALSE(rewarded.empty()) << "no offer was taken in this session";
  for (const AdDecisionEntry* d : rewarded) {
    EXPECT_EQ(d->shown, "rewarded");
    EXPECT_NEAR(d->shownFor, 10, 0.1) << "watched to the end";
    EXPECT_TRUE(d->paid == "60 s more play" || d->paid == "lives back to 3") << d->paid;
    EXPECT_TRUE(d->screen == "continue offer" || d->screen == "lives offer") << d->screen;
  }
  EXPECT_EQ(t.Summary().rewardedViews, static_cast<int>(rewarded.size()));
}

// Play builds a fresh store, web client and runtime, so the first session leaves nothing to the
// second. Seed 6 must change the text; otherwise equal output could mean that the seed has no
// effect.
TEST(AdSession, TheSameSeedGivesTheSameBytes) {
  const Text text{.menu = "ad", .levelFail = "u"};
  const AdSessionOptions options{.minutes = 10, .seed = 5};
  const AdTimeline first = Play(text, options), second = Play(text, options);
  EXPECT_EQ(first.Text("t"), second.Text("t"));
  EXPECT_EQ(AdTimelineSvg::Draw(first, "t"), AdTimelineSvg::Draw(second, "t"));
  EXPECT_NE(first.Text("t"), Play(text, {.minutes = 10, .seed = 6}).Text("t"));
}

}  // namespace
}  // namespace sp
