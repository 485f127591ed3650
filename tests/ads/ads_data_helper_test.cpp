// Parsing of the configuration text: sections, records, switches, timing,
// visitor items over the whole text, the version step last, and bad texts.
#include "ads/ads_data_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sp {
namespace {

// Pins down how AdsDataHelper::Initialize turns a "#"-separated text into fields and which notes
// it leaves in the report. Most tests take nineteen good sections, replace one, join them and
// parse the result in a fresh helper as app version 1.4. A few parse into a helper that already
// holds values, because a field whose item is absent keeps what it had. Two rules cross section
// borders: visitor items are counted by ";" over the whole text, and a version entry equal to the
// app's own overrides switches read from other sections.
constexpr const char* kVersion = "1.4";

// A configuration text of 19 well-formed sections; tests change single sections.
std::vector<std::string> GoodSections() {
  // Two properties matter when editing this: no section before the visitor one holds a ";", or the
  // visitor fields would shift, and no version entry equals kVersion, or the promo switches would
  // go off in every test.
  return {
      "sno:7",
      "comId:com.example.sandpiper",
      "appId:sandpiperbistro",
      "url:market://details?id=com.example.sandpiper",
      "pages:menu:ad|settings:0|levelSel:ui|upgrade:u|store:0|loading:OFF|modeSel:0|"
      "levelCom:ivr|levelFail:c|gameWin:0|paused:mv|other:Heron",
      "timing:interstitial:90|video:45",
      "exit:comId:com.example.ferry|appId:ferry|url:market://details?id=com.example.ferry|"
      "suffix:_icon|show:Yes",
      "feature:comId:com.example.kite|appId:kite|url:market://details?id=com.example.kite|"
      "suffix:_big|show:yes",
      "bigad:comId:com.example.tide|appId:tide|url:market://details?id=com.example.tide|"
      "suffix:|show:Yes",
      "more:comId:control|appId:|url:|suffix:|show:Yes!"
      "comId:com.example.ferry|appId:ferry|url:market://details?id=com.example.ferry|"
      "suffix:_icon|show:Yes!"
      "comId:com.example.kite|appId:kite|url:market://details?id=com.example.kite|"
      "suffix:_icon|show:no",
      "rate:Yes",
      "banner:yes",
      "cbanner:SD",
      "video:Yes",
      "notification:No",
      "share:yes",
      "visitor:v1;v2;203.0.113.7;NZ;New Zealand;Wellington",
      "unused",
      "versions:0.9;1.1",
  };
}

// Puts "#" between sections only. A trailing one would add an empty section and break the count of
// 19.
std::string Join(const std::vector<std::string>& sections) {
  std::string text;
  for (size_t i = 0; i < sections.size(); ++i) text += (i ? "#" : "") + sections[i];
  return text;
}

// The value takes the place of the whole section, so it carries its own label, as in "banner:No".
// The index is not checked and must be 0 to 18.
std::string With(int section, const std::string& value) {
  std::vector<std::string> s = GoodSections();
  s[section] = value;
  return Join(s);
}

// Starts from a new helper each time, so nothing carries over between parses. A given report is
// overwritten as a whole, which lets a test use one variable for several texts.
AdsDataHelper Parsed(const std::string& text, AdsParseReport* report = nullptr) {
  AdsDataHelper helper;
  AdsParseReport r = helper.Initialize(text, kVersion);
  if (report) *report = r;
  return helper;
}

// Searches the notes on defaults only; the section count and the version flag are not part of it.
bool Mentions(const AdsParseReport& report, const std::string& part) {
  for (const AdsParseNote& note : report.defaults)
    if (note.Line().find(part) != std::string::npos) return true;
  return false;
}

std::string Lines(const AdsParseReport& report) {
  std::string lines;
  for (const AdsParseNote& note : report.defaults) lines += note.Line() + "\n";
  return lines;
}

// These values hold only until the first parse. Interstitial starts at 120 here, but an unreadable
// or missing value in a parsed text gives 30, and the rate switch, on here, goes off when its
// section is missing.
TEST(AdsDataHelper, StartsWithTheDocumentedDefaults) {
  AdsDataHelper helper;
  EXPECT_EQ(helper.adsTiming.interstitial, 120);
  EXPECT_EQ(helper.adsTiming.video, 30);
  EXPECT_TRUE(helper.showRate);
  EXPECT_FALSE(helper.showBanner || helper.showRewardedVideo || helper.showNotification);
  EXPECT_EQ(helper.adsPages.menu, "");
  EXPECT_TRUE(helper.moreGameList.empty());
}

TEST(AdsDataHelper, NineteenSectionsFillEveryField) {
  AdsParseReport report;
  const AdsDataHelper h = Parsed(Join(GoodSections()), &report);
  EXPECT_EQ(report.sections, 19);
  EXPECT_TRUE(report.defaults.empty()) << Lines(report);
  EXPECT_FALSE(report.hasSameVersion);
  EXPECT_EQ(h.sno, 7);
  EXPECT_EQ(h.comId, "com.example.sandpiper");
  EXPECT_EQ(h.appId, "sandpiperbistro");
  EXPECT_EQ(h.url, "market://details?id=com.example.sandpiper");
  const std::vector<std::string> pages = {
      h.adsPages.menu,      h.adsPages.settings, h.adsPages.levelSel, h.adsPages.upgrade,
      h.adsPages.store,     h.adsPages.loading,  h.adsPages.modeSel,  h.adsPages.levelCom,
      h.adsPages.levelFail, h.adsPages.gameWin,  h.adsPages.paused,   h.adsPages.other};
  // Nearly every page gets a telling value, so two swapped positions would show up in this
  // comparison.
  EXPECT_EQ(pages, (std::vector<std::string>{"ad", "0", "ui", "u", "0", "OFF", "0", "ivr", "c", "0",
                                             "mv", "Heron"}));
  EXPECT_EQ(h.adsTiming.interstitial, 90);
  EXPECT_EQ(h.adsTiming.video, 45);
  EXPECT_EQ(h.exitGame.comId, "com.example.ferry");
  EXPECT_EQ(h.exitGame.appId, "ferry");
  EXPECT_EQ(h.exitGame.url, "market://details?id=com.example.ferry");
  EXPECT_EQ(h.exitGame.extraImageName, "_icon");
  EXPECT_TRUE(h.exitGame.showAds);
  EXPECT_EQ(h.featureGame.appId, "kite");
  EXPECT_TRUE(h.featureGame.showAds);
  EXPECT_EQ(h.bigAdGame.appId, "tide");
  EXPECT_EQ(h.bigAdGame.extraImageName, "");
  // Two "!" in section 9 make three records. The first is the control record, and the third is off
  // because of its "show:no".
  ASSERT_EQ(h.moreGameList.size(), 3u);
  EXPECT_EQ(h.moreGameList[0].comId, "control");
  EXPECT_TRUE(h.moreGameList[0].showAds);
  EXPECT_EQ(h.moreGameList[1].appId, "ferry");
  EXPECT_FALSE(h.moreGameList[2].showAds);
  EXPECT_TRUE(h.showRate);
  EXPECT_TRUE(h.showBanner);
  // "SD" counts as on for a section switch, although a game record does not accept it.
  EXPECT_TRUE(h.showCBanner);
  EXPECT_TRUE(h.showRewardedVideo);
  EXPECT_FALSE(h.showNotification);
  EXPECT_TRUE(h.showShare);
  EXPECT_EQ(h.visitorDetail.whole, "v1;v2;203.0.113.7;NZ;New Zealand;Wellington");
  EXPECT_EQ(h.visitorDetail.ipAddress, "203.0.113.7");
  EXPECT_EQ(h.visitorDetail.countryCode, "NZ");
  EXPECT_EQ(h.visitorDetail.country, "New Zealand");
  EXPECT_EQ(h.versionToDisable.ver, (std::vector<std::string>{"0.9", "1.1"}));
  // The raw section value is kept with its label removed, next to the switch that was parsed from
  // it.
  EXPECT_EQ(h.strBanner, "yes");
  EXPECT_EQ(h.strFull, Join(GoodSections()));
}

// The extra section has index 19. It is counted, so the report says 20, but its "1.4" must not
// reach the version step.
TEST(AdsDataHelper, IgnoresSectionsAfterTheNineteenth) {
  std::vector<std::string> s = GoodSections();
  s.push_back("versions:1.4");  // would switch ads off if it were read
  AdsParseReport report;
  const AdsDataHelper h = Parsed(Join(s), &report);
  EXPECT_EQ(report.sections, 20);
  EXPECT_FALSE(report.hasSameVersion);
  EXPECT_TRUE(h.showRewardedVideo);
  EXPECT_EQ(h.versionToDisable.ver, (std::vector<std::string>{"0.9", "1.1"}));
}

TEST(AdsDataHelper, SectionSeventeenIsNotRead) {
  const AdsDataHelper h = Parsed(With(17, "anything:Yes|1|2"));
  EXPECT_EQ(h.versionToDisable.ver, (std::vector<std::string>{"0.9", "1.1"}));
  EXPECT_TRUE(h.showBanner);
}

struct SwitchCase {
  std::string value;
  bool expected;
};

// The match is exact: upper and lower case count and blanks are not trimmed, so "Yes" is on while
// "YES" and "Yes " are off.
TEST(AdsDataHelper, ReadsOnlyTheSwitchWordsAsOn) {
  const std::vector<SwitchCase> cases = {
      {"Yes", true}, {"yes", true}, {"SD", true}, {" Yes", false}, {"YES", false},
      {"sd", false}, {"No", false}, {"", false},  {"Yes ", false}, {"true", false},
  };
  for (const SwitchCase& c : cases) {
    const AdsDataHelper h = Parsed(With(11, "banner:" + c.value));
    EXPECT_EQ(h.showBanner, c.expected) << "\"" << c.value << "\"";
  }
}

// Both values give off, but only "YES" leaves a note: "No" is an accepted word, so its off is not
// a default.
TEST(AdsDataHelper, ReportsAValueThatIsNoSwitchWord) {
  AdsParseReport report;
  Parsed(With(11, "banner:YES"), &report);
  EXPECT_TRUE(Mentions(report, "section 11")) << Lines(report);
  Parsed(With(11, "banner:No"), &report);
  EXPECT_TRUE(report.defaults.empty());
}

// The part before the first ":" is taken as a label. With "url:" in front the store link survives
// whole; without it "market" is taken for the label and only "//details?id=x" is left.
TEST(AdsDataHelper, SplitsAGameItemAtItsFirstColonOnly) {
  const AdsDataHelper labelled =
      Parsed(With(6, "exit:c:a|i:b|url:market://details?id=x|s:|show:Yes"));
  EXPECT_EQ(labelled.exitGame.url, "market://details?id=x");
  const AdsDataHelper bare = Parsed(With(6, "exit:c:a|i:b|market://details?id=x|s:|show:Yes"));
  EXPECT_EQ(bare.exitGame.url, "//details?id=x");
}

struct GameShowCase {
  std::string piece;
  bool expected;
};

// The fifth piece decides. If it is absent the game is off, a sixth piece is ignored, and a label
// such as "show:" is removed without trimming the blank after it.
TEST(AdsDataHelper, ShowsAGameOnlyForYesOrLowerCaseYes) {
  const std::vector<GameShowCase> cases = {
      {"c|a|u|s|Yes", true},        {"c|a|u|s|show:yes", true}, {"c|a|u|s|SD", false},
      {"c|a|u|s|YES", false},       {"c|a|u|s", false},         {"c|a|u|s|Yes|extra", true},
      {"c|a|u|s|show: Yes", false},
  };
  for (const GameShowCase& c : cases) {
    const AdsDataHelper h = Parsed(With(7, "feature:" + c.piece));
    EXPECT_EQ(h.featureGame.showAds, c.expected) << c.piece;
  }
}

// Splitting an empty value still gives one empty item, so the control record exists even for a
// section with only its label.
TEST(AdsDataHelper, EmptyMoreGamesSectionGivesOneControlRecordThatIsOff) {
  const AdsDataHelper h = Parsed(With(9, "more:"));
  ASSERT_EQ(h.moreGameList.size(), 1u);
  EXPECT_FALSE(h.moreGameList[0].showAds);
  EXPECT_EQ(h.moreGameList[0].appId, "");
}

// The gap in "!!" becomes an empty record at index 1, so "c2" stays at index 2 and does not move
// up.
TEST(AdsDataHelper, KeepsEmptyPiecesOfTheMoreGamesList) {
  const AdsDataHelper h = Parsed(With(9, "more:c|a|u|s|Yes!!c2|a2|u2|s2|yes"));
  ASSERT_EQ(h.moreGameList.size(), 3u);
  EXPECT_EQ(h.moreGameList[1].comId, "");
  EXPECT_EQ(h.moreGameList[2].comId, "c2");
}

// Record 0 is the control record and record i is "c" plus i, so the first 256 end with c255. The
// versions run from "0.0" to "149.0", and the first 100 end with "99.0".
TEST(AdsDataHelper, ReadsTheFirstGamesAndVersionsOfALongListAndSaysSo) {
  std::string games = "more:control|a|u|s|Yes";
  for (int i = 1; i < 300; ++i) games += "!c" + std::to_string(i) + "|a|u|s|Yes";
  std::string versions = "versions:";
  for (int i = 0; i < 150; ++i) versions += (i ? ";" : "") + std::to_string(i) + ".0";
  std::vector<std::string> sections = GoodSections();
  sections[9] = games;
  sections[18] = versions;
  AdsParseReport report;
  const AdsDataHelper h = Parsed(Join(sections), &report);
  ASSERT_EQ(h.moreGameList.size(), AdsDataHelper::kMostGames);
  EXPECT_EQ(h.moreGameList.back().comId, "c255");
  ASSERT_EQ(h.versionToDisable.ver.size(), AdsDataHelper::kMostVersions);
  EXPECT_EQ(h.versionToDisable.ver.back(), "99.0");
  EXPECT_TRUE(Mentions(report,
                       "section 9 (more games): 300 records; the game reads the first "
                       "256 and leaves the rest out"))
      << Lines(report);
  EXPECT_TRUE(Mentions(report, "150 version entries; the game reads the first 100"))
      << Lines(report);
}

struct TimingCase {
  std::string section;
  int interstitial;
  int video;
};

TEST(AdsDataHelper, ReadsTimingWithThirtyForAnUnreadableValue) {
  // Each case starts from 10 and 20, so a kept value shows.
  const std::vector<TimingCase> cases = {
      {"t:abc|45", 30, 45}, {"t:60", 60, 20},     {"t:", 30, 20},    {"t:90|x", 90, 30},
      {"t:1|2|3", 1, 2},    {"t: 60|45", 30, 45}, {"t:-5|0", -5, 0}, {"t:99999999999|5", 30, 5},
      {"t:a:7|b:8", 7, 8},  {"t:7.5|8", 30, 8},
  };
  // An item that is present but unreadable, empty or too large for an int becomes 30, while an
  // absent item keeps the old value: "t:" gives 30 and the kept 20, "t:90|x" gives 90 and 30.
  // Negative numbers are accepted, and a third item is ignored.
  for (const TimingCase& c : cases) {
    AdsDataHelper h;
    h.adsTiming = {10, 20};
    h.Initialize(With(5, c.section), kVersion);
    EXPECT_EQ(h.adsTiming.interstitial, c.interstitial) << c.section;
    EXPECT_EQ(h.adsTiming.video, c.video) << c.section;
  }
}

// Position decides the field, not the label. The four items go to menu, settings, levelSel and
// upgrade, so the last of the twelve fields is not reached and keeps its value.
TEST(AdsDataHelper, FillsPagesInOrderAndKeepsTheRest) {
  AdsDataHelper h;
  h.adsPages.other = "kept";
  h.Initialize(With(4, "pages:menu:ad||levelSel:c:x| ui"), kVersion);
  EXPECT_EQ(h.adsPages.menu, "ad");
  EXPECT_EQ(h.adsPages.settings, "");
  EXPECT_EQ(h.adsPages.levelSel, "c:x");  // only the first ":" splits
  EXPECT_EQ(h.adsPages.upgrade, " ui");   // blanks are kept
  EXPECT_EQ(h.adsPages.other, "kept");
}

TEST(AdsDataHelper, IgnoresPageItemsAfterTheTwelfth) {
  const AdsDataHelper h = Parsed(With(4, "p:1|2|3|4|5|6|7|8|9|10|11|12|13"));
  EXPECT_EQ(h.adsPages.other, "12");
}

struct SnoCase {
  std::string section;
  int expected;
};

// The whole value has to be a number, so "12abc" gives 0 and not 12, and a leading blank gives 0
// as well. The label may be left out, as in "42".
TEST(AdsDataHelper, ReadsTheSerialNumberOrZero) {
  const std::vector<SnoCase> cases = {{"sno:12", 12}, {"sno:-3", -3}, {"sno:12abc", 0},
                                      {"sno:", 0},    {"42", 42},     {"sno: 5", 0}};
  for (const SnoCase& c : cases) EXPECT_EQ(Parsed(With(0, c.section)).sno, c.expected) << c.section;
}

// Cutting the text at each ";" puts everything up to "v1" in item 0, "v2" in item 1, the address
// in item 2, the country code and country in items 3 and 4, and the city in item 5.
TEST(AdsDataHelper, CountsVisitorItemsOverTheWholeText) {
  const AdsDataHelper h = Parsed(Join(GoodSections()));
  EXPECT_EQ(h.visitorDetail.ipAddress, "203.0.113.7");
  // The sixth item runs on to the next ";", through the later sections.
  EXPECT_EQ(h.visitorDetail.city, "Wellington#unused#versions:0.9");
}

// The one extra ";" moves each visitor item up by one. Item 2, read as the address, is now "v2",
// and item 4, read as the country, is "NZ".
TEST(AdsDataHelper, ASemicolonBeforeTheVisitorSectionMovesTheVisitorFields) {
  AdsParseReport report;
  const AdsDataHelper h = Parsed(With(3, "url:a;b"), &report);
  EXPECT_EQ(h.visitorDetail.ipAddress, "v2");
  EXPECT_EQ(h.visitorDetail.country, "NZ");
  EXPECT_TRUE(Mentions(report, "section 16 (visitor): a \";\" in an earlier section"))
      << Lines(report);
}

TEST(AdsDataHelper, AShortVisitorListLeavesTheLaterFieldsAlone) {
  std::vector<std::string> s = GoodSections();
  s[16] = "visitor:v1;v2;203.0.113.7";
  // A single version entry leaves no ";" after the visitor section. With "0.9;1.1" the "1.1" would
  // become item 3 and be read as the country code.
  s[18] = "versions:0.9";
  AdsDataHelper h;
  h.visitorDetail.country = "kept";
  h.Initialize(Join(s), kVersion);
  EXPECT_EQ(h.visitorDetail.ipAddress, "203.0.113.7#unused#versions:0.9");
  EXPECT_EQ(h.visitorDetail.country, "kept");
}

// Each switch expected to be off is on in its own section, so the result shows that the version
// step wins over the sections.
TEST(AdsDataHelper, TheAppsOwnVersionSwitchesThePromoEntriesAndVideosOff) {
  AdsParseReport report;
  const AdsDataHelper h = Parsed(With(18, "versions:0.9;1.4;2.0"), &report);
  EXPECT_TRUE(report.hasSameVersion);
  EXPECT_FALSE(h.exitGame.showAds);
  EXPECT_FALSE(h.featureGame.showAds);
  EXPECT_FALSE(h.bigAdGame.showAds);
  EXPECT_FALSE(h.moreGameList[0].showAds);
  EXPECT_TRUE(h.moreGameList[1].showAds);  // only the control record goes off
  EXPECT_FALSE(h.showRewardedVideo);
  EXPECT_TRUE(h.showBanner);  // the ad controller stops banners, not the parser
  EXPECT_TRUE(Mentions(report, "section 18"));
}

// Entries are compared as whole strings, so a blank or an extra digit prevents the match, and a
// section with only its label does not match "1.4".
TEST(AdsDataHelper, AVersionMustMatchExactly) {
  for (const std::string entry : {"versions:1.4 ", "versions:1.40", "versions: 1.4", "versions:"}) {
    AdsParseReport report;
    const AdsDataHelper h = Parsed(With(18, entry), &report);
    EXPECT_FALSE(report.hasSameVersion) << entry;
    EXPECT_TRUE(h.showRewardedVideo) << entry;
  }
}

// The first ten characters are "sno:7#comI": two sections and no version list. An empty app
// version must find no match there.
TEST(AdsDataHelper, AnEmptyVersionEntryDoesNotMatchAnEmptyAppVersion) {
  AdsDataHelper h;
  EXPECT_FALSE(h.Initialize(Join(GoodSections()).substr(0, 10), "").hasSameVersion);
}

// A page without "#" is one section and the other eighteen are missing. Their raw values are still
// empty in a new helper and are parsed all the same, so showRate goes from on to off, interstitial
// from 120 to 30, and the game list gets one record that is off.
TEST(AdsDataHelper, AnErrorPageWithStatus200GivesTheDocumentedDefaults) {
  AdsParseReport report;
  const AdsDataHelper h = Parsed("<html><body>Internal error</body></html>", &report);
  EXPECT_EQ(report.sections, 1);
  EXPECT_EQ(h.sno, 0);
  EXPECT_FALSE(h.showRate || h.showBanner || h.showCBanner || h.showRewardedVideo ||
               h.showNotification || h.showShare);
  EXPECT_EQ(h.adsTiming.interstitial, 30);
  EXPECT_EQ(h.adsTiming.video, 30);
  EXPECT_EQ(h.adsPages.menu, "");
  EXPECT_EQ(h.adsPages.levelCom, "");
  ASSERT_EQ(h.moreGameList.size(), 1u);
  EXPECT_FALSE(h.moreGameList[0].showAds);
  EXPECT_EQ(h.comId, "");
  EXPECT_TRUE(Mentions(report, "section 0"));
  EXPECT_TRUE(Mentions(report, "section 18 (versions without ads): missing"));
}

// An empty text takes the same path as an error page, but has a note of its own that says the text
// is empty.
TEST(AdsDataHelper, AnEmptyTextIsReportedAndGivesTheDefaults) {
  AdsParseReport report;
  const AdsDataHelper h = Parsed("", &report);
  EXPECT_TRUE(Mentions(report, "empty"));
  EXPECT_FALSE(h.showRate);
  EXPECT_EQ(h.adsTiming.interstitial, 30);
  EXPECT_EQ(h.visitorDetail.country, "");
}

TEST(AdsDataHelper, ATruncatedTextKeepsWhatArrivedAndReportsTheRest) {
  const std::string full = Join(GoodSections());
  const std::string cut = full.substr(0, full.find("#rate"));  // ends inside section 9
  AdsParseReport report;
  // The eight characters removed are "|show:no", so record 2 keeps four pieces and stays in the
  // list, off and reported. No ";" has arrived by then, so there is no item 2 for the visitor's
  // address.
  const AdsDataHelper h = Parsed(cut.substr(0, cut.size() - 8), &report);
  EXPECT_EQ(report.sections, 10);
  EXPECT_EQ(h.adsTiming.interstitial, 90);
  EXPECT_EQ(h.exitGame.appId, "ferry");
  ASSERT_EQ(h.moreGameList.size(), 3u);
  EXPECT_FALSE(h.moreGameList[2].showAds);
  EXPECT_FALSE(h.showRate);
  EXPECT_EQ(h.visitorDetail.ipAddress, "");
  EXPECT_TRUE(Mentions(report, "section 10 (rate switch (showRate)): missing"));
  EXPECT_TRUE(Mentions(report, "section 9 (more games): record 2"));
}

TEST(AdsDataHelper, ASecondTextKeepsTheFieldsOfSectionsItLacks) {
  AdsDataHelper h;
  h.Initialize(Join(GoodSections()), kVersion);
  // Only sections 0 and 1 are replaced. The same two sections in a new helper would leave the
  // switches off and the timing at 30, because no raw values would be there to parse again.
  h.Initialize("sno:8#comId:other", kVersion);
  EXPECT_EQ(h.sno, 8);
  EXPECT_EQ(h.comId, "other");
  EXPECT_EQ(h.appId, "sandpiperbistro");
  EXPECT_EQ(h.adsPages.menu, "ad");
  // A lacking section keeps its raw value, and every record and switch is
  // parsed again from the raw values.
  EXPECT_TRUE(h.showBanner);
  EXPECT_EQ(h.adsTiming.interstitial, 90);
  EXPECT_EQ(h.exitGame.appId, "ferry");
}

// One separator more means one item more, and no separator still means one item. The rules for an
// empty game list and an empty timing value rest on this. The items are views, so the text has to
// outlive them.
TEST(AdsDataHelper, SplitKeepsEmptyItems) {
  EXPECT_EQ(AdsDataHelper::Split("a||b", '|'), (std::vector<std::string_view>{"a", "", "b"}));
  EXPECT_EQ(AdsDataHelper::Split("", '|'), (std::vector<std::string_view>{""}));
  EXPECT_EQ(AdsDataHelper::Split("|", '|'), (std::vector<std::string_view>{"", ""}));
}

}  // namespace
}  // namespace sp
