// The remote ad configuration: one configuration text split into sections and
// records. Pure code on the standard library only, so it can be tested, fuzzed
// and benchmarked without the runtime; AdsDataHelperComponent puts it on the
// services object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/more_game_detail.h"

namespace sp {

// Page values, one per screen, in the order of the configuration text.
struct AdsPages {
  std::string menu;
  std::string settings;
  std::string levelSel;
  std::string upgrade;
  std::string store;
  std::string loading;
  std::string modeSel;
  std::string levelCom;
  std::string levelFail;
  std::string gameWin;
  std::string paused;
  std::string other;
};

struct Adstiming {
  int interstitial = 120;  // seconds between timed interstitials
  int video = 30;          // seconds between timed videos
};

// The requesting device's address and place, as the server reports them.
struct VisitorDetail {
  std::string ipAddress;
  std::string countryCode;
  std::string country;
  std::string city;
  std::string whole;
};

struct VersionToDisable {
  std::vector<std::string> ver;  // app versions that run without ads
};

// One place where a parse took a default instead of the text, and why.
struct AdsParseNote {
  int section = -1;          // 0 to 18; -1: the text as a whole
  std::string message;       // written for the people who edit the text by hand
  std::string Line() const;  // "section 5 (ad timing): <message>"
};

// What a parse took from defaults instead of the text, for the debug log and
// the configuration checker.
struct AdsParseReport {
  int sections = 0;                    // "#"-separated sections in the text
  std::vector<AdsParseNote> defaults;  // in the order of the parse
  bool hasSameVersion = false;         // a version entry equals the app's version
};

class AdsDataHelper {
 public:
  static constexpr int kSections = 19;  // 0 to 18; later ones are ignored
  // A text may list any number of games and versions; the game reads this
  // many of each and leaves the rest out, so its memory stays a few times the
  // text's size.
  static constexpr size_t kMostGames = 256;
  static constexpr size_t kMostVersions = 100;

  int sno = 0;
  std::string comId;
  std::string appId;
  std::string url;
  AdsPages adsPages;
  Adstiming adsTiming;
  MoreGameDetail exitGame;
  MoreGameDetail featureGame;
  MoreGameDetail bigAdGame;
  std::vector<MoreGameDetail> moreGameList;  // the first record is the control record
  bool showRate = true;
  bool showBanner = false;
  bool showCBanner = false;
  bool showRewardedVideo = false;
  bool showNotification = false;
  bool showShare = false;
  VisitorDetail visitorDetail;
  VersionToDisable versionToDisable;
  std::string strFull;
  std::string strAdspages;
  std::string strAdstiming;
  std::string strExitgame;
  std::string strFeaturegame;
  std::string strBigAdGame;
  std::string strMoreGames;
  std::string strRateGame;
  std::string strBanner;
  std::string strCBanner;
  std::string strRewardedVideo;
  std::string strNotification;
  std::string strShare;
  std::string strVisitordetail;
  std::string strVersionBaseDisable;

  // Parses one configuration text. `appVersion` is the running app's version:
  // an equal version entry switches the promo entries and rewarded videos off
  // (the report's hasSameVersion; the caller switches the ad controller off).
  AdsParseReport Initialize(std::string text, std::string_view appVersion);

  // The steps of Initialize, in its order.
  void AssignStr();
  static void OutMoreGameDetail(MoreGameDetail& moreGameDetail, std::string_view strData);
  void SetMoreGames(std::string_view moreGameStr);
  static void SetBoolFromSt(std::string_view str, bool& boolVal);
  void SetAdsPages();
  void SetAdsTiminig();
  void SetVisitorDetail();
  bool SetVersionDisableDetail(std::string_view appVersion);  // true on an equal entry

  // The value of an item: the text after its first ":", or the whole item.
  static std::string_view ItemValue(std::string_view item);
  // Splits at `separator`, keeping empty items ("a||b" gives three); the
  // first `most` items only.
  static std::vector<std::string_view> Split(std::string_view text, char separator,
                                             size_t most = SIZE_MAX);
  static size_t CountItems(std::string_view text, char separator);  // what Split would give
  // What a section holds, in words ("ad timing"); "" outside 0 to 18.
  static const char* SectionSubject(int section);
  // The text in double quotes for a report line: line breaks and other control
  // bytes written as \n, \r, \t or \xNN, cut after `shown` characters.
  static std::string Quote(std::string_view text, size_t shown = 40);

 private:
  void Note(int section, std::string message);
  bool SectionPresent(int section) const;
  // SetBoolFromSt, noting a value that is no switch word.
  void SetSwitch(int section, std::string_view str, bool& boolVal);
  // Notes a game piece that lacks items or has no clear show value.
  void CheckGame(int section, std::string_view piece, const std::string& which);
  AdsParseReport* report_ = nullptr;  // set during Initialize only
};

}  // namespace sp
