// What must hold for any configuration text, whatever its bytes: the parse
// and the checker finish, and every text they fill is a piece of the input
// (nothing read past it or made up). Shared by the fuzz target and the short
// seeded run in the unit tests.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

#include "ads/ads_config_check.h"
#include "ads/ads_data_helper.h"

namespace sp::fuzz {

// Tests the configuration parse by its results, without expecting particular values.
// AdsConfigPropertyError parses a text, looks up the filled fields in that text, then gives the
// same text to the checker and compares the two verdicts. RandomConfigText makes texts for it from
// the caller's generator, so a seed repeats the same texts within one build. Parse and check use
// the same version, which is also among the generator's tokens, so a text can name an equal
// version.
inline constexpr std::string_view kFuzzVersion = "1.0";

// The first broken property, or "" when all hold.
inline std::string AdsConfigPropertyError(std::string_view input) {
  // An owned copy keeps NUL bytes, as its length comes from the view, so the searches below cover
  // the whole input.
  const std::string text(input);
  AdsDataHelper h;
  const AdsParseReport report = h.Initialize(text, kFuzzVersion);
  // n separators make n + 1 sections: a#b#c has 3 and an empty text has 1.
  if (report.sections != std::count(text.begin(), text.end(), '#') + 1) return "section count";
  // Finding an empty string succeeds at position 0, so fields the parse left empty pass.
  auto piece = [&](const std::string& field) { return text.find(field) != std::string::npos; };
  AdsPages& p = h.adsPages;
  for (const std::string* field : {&h.comId,
                                   &h.appId,
                                   &h.url,
                                   &p.menu,
                                   &p.settings,
                                   &p.levelSel,
                                   &p.upgrade,
                                   &p.store,
                                   &p.loading,
                                   &p.modeSel,
                                   &p.levelCom,
                                   &p.levelFail,
                                   &p.gameWin,
                                   &p.paused,
                                   &p.other,
                                   &h.visitorDetail.ipAddress,
                                   &h.visitorDetail.countryCode,
                                   &h.visitorDetail.country,
                                   &h.visitorDetail.city,
                                   &h.visitorDetail.whole})
    if (!piece(*field)) return "a field that is not a piece of the text: " + *field;
  // Holds for an empty text too: the parse must leave at least one record in the list.
  if (h.moreGameList.empty()) return "no control record";
  for (const MoreGameDetail* game : {&h.exitGame, &h.featureGame, &h.bigAdGame})
    for (const std::string* field : {&game->comId, &game->appId, &game->url, &game->extraImageName})
      if (!piece(*field)) return "a game field that is not a piece of the text";
  for (const MoreGameDetail& game : h.moreGameList)
    if (!piece(game.comId) || !piece(game.url)) return "a listed game that is not in the text";
  for (const std::string& version : h.versionToDisable.ver)
    if (!piece(version)) return "a version that is not in the text";
  // When the parse reports the text's version as equal to the running one, both switches must be
  // off whatever the text asks for.
  if (report.hasSameVersion && (h.showRewardedVideo || h.exitGame.showAds))
    return "an equal version left ads on";
  const AdsConfigCheck::Result check = AdsConfigCheck::Check(text, kFuzzVersion);
  // The two must agree both ways: the checker says everything came from the text exactly when the
  // parse lists no defaults.
  if (check.allFromText != report.defaults.empty()) return "checker and parse disagree";
  // Values are shown escaped, so a line break in the text never breaks a report line.
  for (char ch : check.report)
    if (ch != '\n' && (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f))
      return "a control byte in the checker's report";
  // The empty test comes first because back() on an empty string is undefined.
  if (check.report.empty() || check.report.back() != '\n') return "checker report unfinished";
  return "";
}

// A text built from the separators, labels, switch words and numbers of the
// format, with random bytes among them: mostly near-valid shapes.
inline std::string RandomConfigText(std::mt19937_64& random) {
  // A repeated entry is drawn more often: # fills 3 of the 34 places. The NUL entry gives its
  // length, since a view made from the bare literal would be empty.
  static constexpr std::string_view kTokens[] = {"#",
                                                 "#",
                                                 "#",
                                                 "|",
                                                 "|",
                                                 "!",
                                                 ":",
                                                 ":",
                                                 ";",
                                                 "Yes",
                                                 "yes",
                                                 "SD",
                                                 "No",
                                                 "YES",
                                                 " Yes",
                                                 "120",
                                                 "30",
                                                 "-7",
                                                 "99999999999",
                                                 "abc",
                                                 "1.0",
                                                 "ui",
                                                 "ivr",
                                                 "Heron",
                                                 "OFF",
                                                 "menu:",
                                                 "market://details?id=x",
                                                 "",
                                                 "\xff",
                                                 std::string_view("\0", 1),
                                                 "\n",
                                                 "\r\n",
                                                 " ",
                                                 "1.0\n"};
  // Counts pieces, not bytes; 0 gives the empty text.
  std::uniform_int_distribution<int> length(0, 120);
  std::uniform_int_distribution<size_t> token(0, std::size(kTokens) - 1);
  // Drawn as int because uniform_int_distribution is not defined for char types.
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> coin(0, 9);
  std::string text;
  for (int n = length(random); n > 0; --n) {
    // About one piece in ten is a raw byte, so most separators and words stay whole.
    if (coin(random) == 0)
      text += static_cast<char>(byte(random));
    else
      text += kTokens[token(random)];
  }
  return text;
}

}  // namespace sp::fuzz
