// Parsing of the configuration text, step by step in the order of Initialize.
#include "ads/ads_data_helper.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace sp {
namespace {

using Text = std::string AdsDataHelper::*;

// What each section holds, for the report, and where its raw value goes.
struct Section {
  const char* subject;
  Text field;  // null for sections 0 to 3, which have their own handling, and 17
};

// Indexed by section number, so a row's position is its meaning. The array accepts fewer rows than
// kSections and fills the rest with nulls: raising kSections without adding a row would compile
// and make SectionSubject return null.
const std::array<Section, AdsDataHelper::kSections> kSectionTable = {{
    {"serial number (sno)", nullptr},
    {"package id (comId)", nullptr},
    {"app id (appId)", nullptr},
    {"address (url)", nullptr},
    {"ad pages", &AdsDataHelper::strAdspages},
    {"ad timing", &AdsDataHelper::strAdstiming},
    {"exit game", &AdsDataHelper::strExitgame},
    {"feature game", &AdsDataHelper::strFeaturegame},
    {"big-ad game", &AdsDataHelper::strBigAdGame},
    {"more games", &AdsDataHelper::strMoreGames},
    {"rate switch (showRate)", &AdsDataHelper::strRateGame},
    {"banner switch (showBanner)", &AdsDataHelper::strBanner},
    {"promo banner switch (showCBanner)", &AdsDataHelper::strCBanner},
    {"rewarded video switch (showRewardedVideo)", &AdsDataHelper::strRewardedVideo},
    {"notification switch (showNotification)", &AdsDataHelper::strNotification},
    {"share switch (showShare)", &AdsDataHelper::strShare},
    {"visitor", &AdsDataHelper::strVisitordetail},
    {"unused", nullptr},
    {"versions without ads", &AdsDataHelper::strVersionBaseDisable},
}};

constexpr int kUnusedSection = 17;
// Also the number of "#" that stand before the section, which is how SetVisitorDetail finds its
// start.
constexpr int kVisitorSection = 16;

// The order is that of the items in the text: item i goes to row i. The names appear only in the
// note about missing pages.
const std::array<std::pair<const char*, std::string AdsPages::*>, 12> kPages = {{
    {"menu", &AdsPages::menu},
    {"settings", &AdsPages::settings},
    {"levelSel", &AdsPages::levelSel},
    {"upgrade", &AdsPages::upgrade},
    {"store", &AdsPages::store},
    {"loading", &AdsPages::loading},
    {"modeSel", &AdsPages::modeSel},
    {"levelCom", &AdsPages::levelCom},
    {"levelFail", &AdsPages::levelFail},
    {"gameWin", &AdsPages::gameWin},
    {"paused", &AdsPages::paused},
    {"other", &AdsPages::other},
}};

// A decimal integer, optionally negative, filling the whole text.
bool ParseInt(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  // from_chars accepts neither a leading blank nor a "+", so " 5" and "+5" fail, as does a number
  // too large for int.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // A false result can still have changed `value`: "45s" stores 45 and stops at the "s". Callers
  // therefore set their default after a failure instead of relying on the old value.
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::string AdsDataHelper::Quote(std::string_view text, size_t shown) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  // The cut is made before escaping, so an escaped byte counts as one character although it prints
  // as two or four.
  for (char ch : text.substr(0, shown)) {
    // char may be signed, and a byte above 0x7f would then be negative and pass for a control byte
    // below 0x20. Unsigned, such bytes are copied unchanged, which keeps UTF-8 text readable.
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '\n')
      out += "\\n";
    else if (ch == '\r')
      out += "\\r";
    else if (ch == '\t')
      out += "\\t";
    else if (byte < 0x20 || byte == 0x7f)
      out += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
    else
      out += ch;
  }
  return out + (text.size() > shown ? "...\"" : "\"");
}

const char* AdsDataHelper::SectionSubject(int section) {
  // The range test keeps section -1, used for notes about the whole text, from indexing the table.
  return section >= 0 && section < kSections ? kSectionTable[section].subject : "";
}

std::string AdsParseNote::Line() const {
  if (section < 0) return message;
  return "section " + std::to_string(section) + " (" + AdsDataHelper::SectionSubject(section) +
         "): " + message;
}

std::string_view AdsDataHelper::ItemValue(std::string_view item) {
  // Only the first colon counts: "a:b:c" gives "b:c", "a:" gives an empty value. A value with a
  // colon of its own therefore needs a label before it, or its first part is taken for one.
  const size_t colon = item.find(':');
  return colon == std::string_view::npos ? item : item.substr(colon + 1);
}

std::vector<std::string_view> AdsDataHelper::Split(std::string_view text, char separator,
                                                   size_t most) {
  // The items are views into `text` and are valid only as long as its characters stay in place.
  std::vector<std::string_view> items;
  size_t from = 0;
  // The size test ends the loop once `most` items are taken; "a|b|c" with a limit of 2 gives "a"
  // and "b", and "c" is dropped, not joined to "b".
  for (size_t at = text.find(separator); at != std::string_view::npos && items.size() < most;
       at = text.find(separator, from)) {
    items.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  // Adds the piece after the last separator, even an empty one. So "a|" gives two items and an
  // empty text gives one, which lets callers use the first item without a test.
  if (items.size() < most) items.push_back(text.substr(from));
  return items;
}

size_t AdsDataHelper::CountItems(std::string_view text, char separator) {
  // Knows no limit, unlike Split, and so tells how many items a text really had when Split stopped
  // early.
  return static_cast<size_t>(std::count(text.begin(), text.end(), separator)) + 1;
}

AdsParseReport AdsDataHelper::Initialize(std::string text, std::string_view appVersion) {
  AdsParseReport report;
  // The steps below write their notes through this pointer to a local report, which is why it is
  // reset before returning.
  report_ = &report;
  // Comes before AssignStr, which cuts its sections out of strFull; SetVisitorDetail reads the
  // whole text again later.
  strFull = std::move(text);
  AssignStr();
  // OutMoreGameDetail writes only the items it finds, so the record is emptied first; otherwise a
  // shorter text would keep parts of an earlier parse.
  exitGame = {};
  OutMoreGameDetail(exitGame, strExitgame);
  CheckGame(6, strExitgame, "");
  featureGame = {};
  OutMoreGameDetail(featureGame, strFeaturegame);
  CheckGame(7, strFeaturegame, "");
  bigAdGame = {};
  OutMoreGameDetail(bigAdGame, strBigAdGame);
  CheckGame(8, strBigAdGame, "");
  // This and the switches below must be done before SetVersionDisableDetail, which runs last
  // because it turns off some of the values set here.
  SetMoreGames(strMoreGames);
  SetSwitch(10, strRateGame, showRate);
  SetSwitch(11, strBanner, showBanner);
  SetSwitch(12, strCBanner, showCBanner);
  SetSwitch(13, strRewardedVideo, showRewardedVideo);
  SetSwitch(14, strNotification, showNotification);
  SetSwitch(15, strShare, showShare);
  SetAdsPages();
  SetAdsTiminig();
  SetVisitorDetail();
  // Section 17 is not used.
  report.hasSameVersion = SetVersionDisableDetail(appVersion);
  report_ = nullptr;
  return report;
}

void AdsDataHelper::Note(int section, std::string message) {
  // Does nothing outside Initialize, so the public steps can also be called on their own.
  if (report_) report_->defaults.push_back({section, std::move(message)});
}

bool AdsDataHelper::SectionPresent(int section) const {
  // Keeps a missing section from being noted twice: AssignStr has already reported it, so later
  // checks speak only about sections that exist.
  return report_ && section < report_->sections;
}

void AdsDataHelper::SetSwitch(int section, std::string_view str, bool& boolVal) {
  SetBoolFromSt(str, boolVal);
  const std::string_view value = ItemValue(str);
  // Off is the result for No and for anything unknown, so only the second case is noted.
  // "showShare:YES" reads as off with a note, because the words are compared with their case; an
  // empty section that is present is noted too.
  if (SectionPresent(section) && !boolVal && value != "No" && value != "no")
    Note(section, Quote(value) +
                      " is not a switch word (Yes, yes or SD for on, No or no for off); "
                      "reading it as off");
}

void AdsDataHelper::CheckGame(int section, std::string_view piece, const std::string& which) {
  if (!SectionPresent(section)) return;
  // Split without a limit here, as only too few items matter; items after the fifth are ignored
  // without a note.
  const std::vector<std::string_view> items = Split(piece, '|');
  if (items.size() < 5) {
    Note(section, which + std::to_string(items.size()) +
                      " of 5 items (comId|appId|url|suffix|Yes or no); the missing ones stay "
                      "empty and the game is not shown");
    return;
  }
  // Safe to index because shorter pieces returned above. "SD" means on for the switches of
  // sections 10 to 15 but not here.
  const std::string_view show = ItemValue(items[4]);
  if (show != "Yes" && show != "yes" && show != "No" && show != "no")
    Note(section,
         which + "show value " + Quote(show) + " is not Yes, yes, No or no; the game is not shown");
}

void AdsDataHelper::AssignStr() {
  const std::vector<std::string_view> sections = Split(strFull, '#', kSections);
  // `sections` stops at 19 entries while `total` counts them all, so a text with 21 sections fills
  // 0 to 18 and reports 21.
  const size_t total = CountItems(strFull, '#');
  if (report_) report_->sections = static_cast<int>(total);
  const int count = static_cast<int>(sections.size());
  for (int i = 0; i < count; ++i) {
    // Removes the section's own label. The steps that follow apply ItemValue again to each item,
    // so "pages:menu:Yes|settings:No" is stored as "menu:Yes|settings:No" and gives Yes and No.
    const std::string_view value = ItemValue(sections[i]);
    switch (i) {
      case 0:
        if (!ParseInt(value, sno)) {
          // An entirely empty text gets the single note for section -1 below instead of a second
          // one about the number.
          if (!value.empty() || total > 1)
            Note(0, Quote(value) + " is not a whole number; using 0");
          sno = 0;
        }
        break;
      case 1:
        comId = value;
        break;
      case 2:
        appId = value;
        break;
      case 3:
        url = value;
        break;
      default:
        // Section 17 has a null field, so its value is dropped.
        if (Text field = kSectionTable[i].field) this->*field = value;
        break;
    }
  }
  if (total == 1 && sections[0].empty()) Note(-1, "the configuration text is empty");
  // Starts at the first section the text lacks. With three sections, 3 to 18 are noted except 17,
  // which makes 15 notes. The raw fields of those sections keep what they held before, which is
  // empty on a new object.
  for (int i = count; i < kSections; ++i)
    if (i != kUnusedSection)
      Note(i, total == 1 ? std::string("missing: the text has only section 0 (no \"#\")")
                         : "missing: the text has only sections 0 to " + std::to_string(total - 1));
}

void AdsDataHelper::OutMoreGameDetail(MoreGameDetail& moreGameDetail, std::string_view strData) {
  const std::vector<std::string_view> items = Split(strData, '|', 5);
  std::string MoreGameDetail::*const texts[] = {&MoreGameDetail::comId, &MoreGameDetail::appId,
                                                &MoreGameDetail::url,
                                                &MoreGameDetail::extraImageName};
  // The array above lists the fields in item order. The fifth item is left out because it sets a
  // bool, not a string.
  for (size_t i = 0; i < items.size() && i < 4; ++i) moreGameDetail.*texts[i] = ItemValue(items[i]);
  if (items.size() > 4) {
    const std::string_view show = ItemValue(items[4]);
    moreGameDetail.showAds = show == "Yes" || show == "yes";
  }
}

void AdsDataHelper::SetMoreGames(std::string_view moreGameStr) {
  // Without this a second parse would append to the records of the first.
  moreGameList.clear();
  for (std::string_view piece : Split(moreGameStr, '!', kMostGames)) {
    MoreGameDetail& game = moreGameList.emplace_back();
    OutMoreGameDetail(game, piece);
    // The record was just added, so size minus one is its index, counted from 0 like the list.
    CheckGame(9, piece, "record " + std::to_string(moreGameList.size() - 1) + ": ");
  }
  // A text with 300 records keeps 256 and gets one note that names both numbers.
  if (const size_t records = CountItems(moreGameStr, '!'); records > kMostGames)
    Note(9, std::to_string(records) + " records; the game reads the first " +
                std::to_string(kMostGames) + " and leaves the rest out");
}

void AdsDataHelper::SetBoolFromSt(std::string_view str, bool& boolVal) {
  const std::string_view value = ItemValue(str);
  // Any other text gives false, the empty one too. A new object parsed from a text without section
  // 10 thus ends with showRate false, although the field starts as true.
  boolVal = value == "Yes" || value == "yes" || value == "SD";
}

void AdsDataHelper::SetAdsPages() {
  const std::vector<std::string_view> items = Split(strAdspages, '|', kPages.size());
  for (size_t i = 0; i < items.size() && i < kPages.size(); ++i)
    adsPages.*kPages[i].second = ItemValue(items[i]);
  // items.size() is also the index of the first page without an item: after three items the note
  // names "upgrade". The size test keeps that index inside kPages.
  if (items.size() < kPages.size() && SectionPresent(4))
    Note(4, std::to_string(items.size()) + " of 12 pages; \"" + kPages[items.size()].first +
                "\" and the pages after it keep their value (no ads on the first read)");
}

void AdsDataHelper::SetAdsTiminig() {
  const std::vector<std::string_view> items = Split(strAdstiming, '|', 2);
  const std::pair<const char*, int*> gaps[] = {{"interstitial", &adsTiming.interstitial},
                                               {"video", &adsTiming.video}};
  for (size_t i = 0; i < 2; ++i) {
    // A missing item keeps the current gap, while an unreadable one is set to 30. An empty section
    // still has one empty item, so interstitial becomes 30 and not its initial 120, and video
    // keeps its value.
    if (i >= items.size()) {
      Note(5, std::string("no ") + gaps[i].first + " item; keeping " +
                  std::to_string(*gaps[i].second) + " seconds");
      continue;
    }
    const std::string_view value = ItemValue(items[i]);
    // Parses straight into the field, so a text such as "45s" leaves 45 there until the default
    // below replaces it.
    if (!ParseInt(value, *gaps[i].second)) {
      Note(5, std::string(gaps[i].first) + " " + Quote(value) +
                  " is not a whole number of seconds; using 30");
      *gaps[i].second = 30;
    }
  }
}

void AdsDataHelper::SetVisitorDetail() {
  visitorDetail.whole = strVisitordetail;
  // The items are counted over the whole text, not the section.
  const std::vector<std::string_view> items = Split(strFull, ';', 6);
  std::string VisitorDetail::*const fields[] = {&VisitorDetail::ipAddress,
                                                &VisitorDetail::countryCode,
                                                &VisitorDetail::country, &VisitorDetail::city};
  // Items 0 and 1 are skipped; item 2 is the address and item 5 the city. Item 0 also holds
  // everything before the first ";", earlier sections included. Labels are not removed here.
  for (size_t i = 2; i < items.size() && i < 6; ++i) visitorDetail.*fields[i - 2] = items[i];
  if (!SectionPresent(kVisitorSection)) return;
  // Where the visitor section starts: after the first 16 "#".
  size_t visitorStart = 0;
  // Each pass moves just past the next "#". SectionPresent has made sure that at least 16 exist;
  // otherwise npos + 1 would wrap to 0 and the search would start over.
  for (int i = 0; i < kVisitorSection; ++i) visitorStart = strFull.find('#', visitorStart) + 1;
  if (strFull.find(';') < visitorStart)
    Note(kVisitorSection,
         "a \";\" in an earlier section shifts the visitor items: address, country code, "
         "country and city are taken from the wrong places");
  else if (items.size() < 6)
    Note(kVisitorSection, std::to_string(items.size()) +
                              " of 6 \";\"-separated items; the visitor fields after them "
                              "stay as they were");
}

bool AdsDataHelper::SetVersionDisableDetail(std::string_view appVersion) {
  for (std::string_view piece : Split(strVersionBaseDisable, ';', kMostVersions))
    versionToDisable.ver.emplace_back(piece);
  // Entries beyond the limit are not compared either, so a version listed after the first 100
  // switches nothing off.
  if (const size_t entries = CountItems(strVersionBaseDisable, ';'); entries > kMostVersions)
    Note(18, std::to_string(entries) + " version entries; the game reads the first " +
                 std::to_string(kMostVersions) + " and leaves the rest out");
  bool same = false;
  for (const std::string& version : versionToDisable.ver) {
    // An empty entry (a missing section) never names a version.
    if (version.empty() || version != appVersion) continue;
    same = true;
    // Overrides what the text said for these entries. The banner, rate, notification and share
    // switches stay as they were read.
    exitGame.showAds = false;
    featureGame.showAds = false;
    bigAdGame.showAds = false;
    showRewardedVideo = false;
    // Only the control record is switched off; the records after it keep their own show value. The
    // list can be empty only when this step runs without SetMoreGames before it.
    if (!moreGameList.empty()) moreGameList.front().showAds = false;
  }
  if (same)
    Note(18, "version " + Quote(appVersion) +
                 " is this app's version: every ad, promo entry and rewarded video is off "
                 "for the run");
  return same;
}

}  // namespace sp
