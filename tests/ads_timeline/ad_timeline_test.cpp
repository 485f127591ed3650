// The timeline's summary figures and its lines, on a small fixture.
#include "tools/ads_timeline/ad_timeline.h"

#include <gtest/gtest.h>

#include <string>

namespace sp {
namespace {

// A decision that was allowed and filled: the rule and reason stay empty, and kind is the ad type
// the summary groups by.
AdDecisionEntry Shown(double at, const std::string& page, const std::string& kind) {
  return {.at = at, .page = page, .allowed = true, .shown = kind, .shownBy = "vista"};
}

// A decision turned down by rule "c". The flag allowed and the name of the ad shown are left at
// their defaults, so nothing counts as shown.
AdDecisionEntry Refused(double at, const std::string& reason) {
  return {.at = at, .page = "levelSel", .rule = "c", .reason = reason};
}

// Half an hour: a rewarded video the player asked for between two
// interstitials does not shorten the gap between the ads not asked for.
TEST(AdTimeline, SummaryCountsAnHourAndTheGapsBetweenAdsNotAskedFor) {
  // Seven decisions in 1800 s: four shown, two refused, and one at 500 s that was allowed but
  // names no ad, which counts as unfilled. Rates double the counts, so 4 ads give 8.0 an hour.
  AdTimeline t;
  t.seconds = 1800;
  t.decisions = {
      Refused(5, "time gate closed for 115.00 s"), Shown(130, "levelCom", "interstitial"),
      Shown(200, "rewarded", "rewarded"),          Refused(210, "time gate closed for 40.00 s"),
      Shown(400, "menu", "interstitial"),          {.at = 500, .page = "levelCom", .allowed = true},
      Shown(1300, "levelCom", "interstitial")};
  t.decisions[2].paid = "60 s more play";

  const AdSummary s = t.Summary();
  EXPECT_EQ(s.decisions, 7);
  EXPECT_EQ(s.shownCount, 4);
  EXPECT_EQ(s.unfilled, 1);
  EXPECT_EQ(s.refused, 2);
  // The waiting time is cut from the reason, so refusals with 115.00 s and 40.00 s left fall under
  // one key.
  EXPECT_EQ(s.refusals.at("time gate closed"), 2);
  EXPECT_EQ((s.shown.at({"levelCom", "interstitial"})), 2);
  ASSERT_TRUE(s.firstAd);
  // An index into decisions, not a time: entry 0 is a refusal, so the first ad is entry 1.
  EXPECT_EQ(*s.firstAd, 1u);
  // Interstitials at 130, 400 and 1300 s give gaps of 270 and 900 s. Counting the rewarded video
  // at 200 s would make the shortest 70 s.
  EXPECT_DOUBLE_EQ(*s.shortestGap, 270);
  EXPECT_DOUBLE_EQ(*s.longestGap, 900);
  EXPECT_EQ(s.rewardedViews, 1);
  EXPECT_EQ(s.paid.at("60 s more play"), 1);
  const std::string text = t.Text("t");
  EXPECT_NE(text.find("ads shown: 4 (8.0 an hour)"), std::string::npos) << text;
  EXPECT_NE(text.find("levelCom  interstitial   2    4.0 an hour"), std::string::npos) << text;
  EXPECT_NE(text.find("shortest 4:30, longest 15:00"), std::string::npos) << text;
}

// Every level button of the career map asks at once: one line, counted.
TEST(AdTimeline, AlikeDecisionsOfOneMomentShareALine) {
  AdTimeline t;
  t.seconds = 60;
  for (int i = 0; i < 24; ++i) t.decisions.push_back(Refused(19, "time gate closed for 101.46 s"));
  // A tenth of a second later and with another waiting time, so it must get its own line, without
  // a count. Sharing a line affects only the text: the summary still counts 24 + 1 = 25 refusals.
  t.decisions.push_back(Refused(19.1, "time gate closed for 101.36 s"));
  const std::string text = t.Text("t");
  EXPECT_NE(text.find("refused: time gate closed for 101.46 s (24 requests at once)\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("refused: time gate closed for 101.36 s\n"), std::string::npos) << text;
  EXPECT_EQ(t.Summary().refused, 25);
}

TEST(AdTimeline, EndAtDropsWhatCameAfterAndClosesTheLastBand) {
  AdTimeline t;
  t.Enter(0, "start-up");
  t.Enter(4, "menu");
  // Entering the screen already open starts no new band, so the menu band still begins at 4 s.
  t.Enter(4.5, "menu");
  t.Enter(70, "career map");
  t.decisions = {Refused(50, "x"), Refused(61, "y")};
  // The cut at 60 s removes the career map band, which starts at 70 s, and the refusal at 61 s.
  // The menu band then becomes the last one and ends at the cut.
  t.EndAt(60);
  ASSERT_EQ(t.screens.size(), 2u);
  EXPECT_DOUBLE_EQ(t.screens[0].to, 4);
  EXPECT_DOUBLE_EQ(t.screens[1].to, 60);
  ASSERT_EQ(t.decisions.size(), 1u);
  EXPECT_EQ(t.decisions[0].reason, "x");
}

}  // namespace
}  // namespace sp
