// The checker's report: one block per section, the fields it filled, then
// the defaults taken there.
#include "ads/ads_config_check.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace sp {
namespace {

// Turns a configuration text into a readable report of what the parser made of it. CheckFile reads
// the bytes and hands them to Check, which runs AdsDataHelper::Initialize on a fresh helper and
// then splits the same text again, so that each section's raw text stands beside the fields it
// filled. Writer gathers the lines and counts the warnings, WriteFields chooses the fields of a
// section, and the parser's notes are placed by their section number. The finished report and the
// parsed helper leave together in Result.
constexpr size_t kShownRaw = 60;  // characters of a section's raw text shown

// With npos as the limit Quote neither cuts the text nor adds "...", so a value is shown whole
// however long it is.
std::string Quoted(std::string_view text) {
  return AdsDataHelper::Quote(text, std::string_view::npos);
}

// The limit counts characters before escaping. A text of 60 is shown whole; one of 61 is cut to 60
// and followed by "... (61 characters)", with the closing quote before the count.
std::string Raw(std::string_view text) {
  if (text.size() <= kShownRaw) return Quoted(text);
  return AdsDataHelper::Quote(text, kShownRaw) + " (" + std::to_string(text.size()) +
         " characters)";
}

// What keeps a value from being what its editor meant: a line break, a carriage return, a
// blank at either end; "" when there is none.
std::string Stray(std::string_view value) {
  // The first match wins, so a value gets one reason at most: "a\r\n" is reported for its line
  // break, not for its carriage return.
  if (value.find('\n') != std::string_view::npos) return "carries a line break";
  if (value.find('\r') != std::string_view::npos) return "carries a carriage return";
  const auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
  // The empty test must come first, since front() and back() are undefined on an empty view.
  // Blanks inside a value are not reported.
  if (!value.empty() && (blank(value.front()) || blank(value.back())))
    return "begins or ends with a blank";
  return "";
}

// How the game uses a value: compared with fixed words, kept as it is, or a server's report
// that is not checked.
enum class Use { kMatched, kKept, kReported };

class Writer {
 public:
  void Line(const std::string& line) { out += line + "\n"; }
  void Field(const std::string& name, std::string_view value, Use use = Use::kKept) {
    Line("  " + name + " = " + Quoted(value));
    if (use != Use::kReported) Warn(name, value, use);
  }
  void Field(const std::string& name, int value) {
    Line("  " + name + " = " + std::to_string(value));
  }
  void Switch(const std::string& name, bool value) {
    Line("  " + name + " = " + (value ? "on" : "off"));
  }
  void Game(const std::string& name, const MoreGameDetail& game) {
    Line("  " + name + ": comId " + Quoted(game.comId) + ", appId " + Quoted(game.appId) +
         ", url " + Quoted(game.url) + ", extraImageName " + Quoted(game.extraImageName) +
         ", shown " + (game.showAds ? "yes" : "no"));
    // The first pair fixes the element type of the list and the braced ones convert to it, so the
    // first has to stay spelled out.
    for (const auto& [item, value] : {std::pair{"comId", &game.comId},
                                      {"appId", &game.appId},
                                      {"url", &game.url},
                                      {"extraImageName", &game.extraImageName}})
      Warn(name + " " + item, *value, Use::kKept);
  }
  std::string out;
  int warnings = 0;

 private:
  // Counts and writes in one place, which keeps the closing total equal to the number of warning
  // lines above it.
  void Warn(const std::string& name, std::string_view value, Use use) {
    const std::string why = Stray(value);
    if (why.empty()) return;
    ++warnings;
    Line("  warning: " + name + " " + Quoted(value) + " " + why +
         (use == Use::kMatched ? ", which the game compares exactly: it never matches"
                               : ", which the game keeps as it is"));
  }
};

// Shows the helper as Initialize left it, not the raw text. When a version entry equals the
// checked version, exitGame, featureGame, bigAdGame, record 0 and showRewardedVideo are already
// off here, even if the section's raw text says Yes.
void WriteFields(Writer& w, const AdsDataHelper& h, int section) {
  const AdsPages& p = h.adsPages;
  switch (section) {
    case 0:
      return w.Field("sno", h.sno);
    case 1:
      return w.Field("comId", h.comId);
    case 2:
      return w.Field("appId", h.appId);
    case 3:
      return w.Field("url", h.url);
    case 4:
      for (const auto& [name, value] : {std::pair{"menu", &p.menu},
                                        {"settings", &p.settings},
                                        {"levelSel", &p.levelSel},
                                        {"upgrade", &p.upgrade},
                                        {"store", &p.store},
                                        {"loading", &p.loading},
                                        {"modeSel", &p.modeSel},
                                        {"levelCom", &p.levelCom},
                                        {"levelFail", &p.levelFail},
                                        {"gameWin", &p.gameWin},
                                        {"paused", &p.paused},
                                        {"other", &p.other}})
        w.Field(name, *value, Use::kMatched);
      return;
    case 5:
      w.Field("interstitial (seconds)", h.adsTiming.interstitial);
      return w.Field("video (seconds)", h.adsTiming.video);
    case 6:
      return w.Game("exitGame", h.exitGame);
    case 7:
      return w.Game("featureGame", h.featureGame);
    case 8:
      return w.Game("bigAdGame", h.bigAdGame);
    case 9:
      // After Initialize the list holds at least one record, because splitting an empty section
      // still gives one empty piece; record 0 is therefore printed even for a missing section.
      for (size_t i = 0; i < h.moreGameList.size(); ++i)
        w.Game(i == 0 ? "record 0 (switch of the more-games page)" : "record " + std::to_string(i),
               h.moreGameList[i]);
      return;
    case 10:
      return w.Switch("showRate", h.showRate);
    case 11:
      return w.Switch("showBanner", h.showBanner);
    case 12:
      return w.Switch("showCBanner", h.showCBanner);
    case 13:
      return w.Switch("showRewardedVideo", h.showRewardedVideo);
    case 14:
      return w.Switch("showNotification", h.showNotification);
    case 15:
      return w.Switch("showShare", h.showShare);
    case 16:
      w.Field("ipAddress", h.visitorDetail.ipAddress, Use::kReported);
      w.Field("countryCode", h.visitorDetail.countryCode, Use::kReported);
      w.Field("country", h.visitorDetail.country, Use::kReported);
      return w.Field("city", h.visitorDetail.city, Use::kReported);
    case 18:
      for (const std::string& version : h.versionToDisable.ver)
        w.Field("version", version, Use::kMatched);
      return;
    default:
      return;
  }
}

}  // namespace

AdsConfigCheck::Result AdsConfigCheck::Check(const std::string& text, std::string_view appVersion) {
  AdsDataHelper helper;
  const AdsParseReport report = helper.Initialize(text, appVersion);
  // Same separator and limit as in AssignStr, so index i is the section the parser saw as i. The
  // views point into `text`, which outlives them; Initialize worked on its own copy.
  const std::vector<std::string_view> sections =
      AdsDataHelper::Split(text, '#', AdsDataHelper::kSections);
  Writer w;
  w.Line("Configuration text: " + std::to_string(text.size()) + " characters, " +
         std::to_string(report.sections) + " sections (the game reads 0 to 18), checked for " +
         "app version " + Quoted(appVersion) + ".");
  // Notes about the whole text carry section -1, which the loop below does not reach, so they are
  // written first.
  for (const AdsParseNote& note : report.defaults)
    if (note.section < 0) w.Line("  default taken: " + note.message);
  for (int i = 0; i < AdsDataHelper::kSections; ++i) {
    const std::string head =
        "section " + std::to_string(i) + " (" + AdsDataHelper::SectionSubject(i) + ")";
    // The parser adds no note for section 17, so skipping the rest of the block loses nothing.
    if (i == 17) {
      w.Line(head + ": not read by the game");
      continue;
    }
    if (i < static_cast<int>(sections.size()))
      w.Line(head + ": " + Raw(sections[i]));
    else
      w.Line(head + ": missing");
    // Runs for a missing section too, so that the reader sees the values that stand in for it.
    WriteFields(w, helper, i);
    // Notes come in the order of the parse, where section 10 is handled before section 4, so the
    // list is searched again for each section.
    for (const AdsParseNote& note : report.defaults)
      if (note.section == i) w.Line("  default taken: " + note.message);
  }
  if (report.sections > AdsDataHelper::kSections)
    w.Line("sections 19 to " + std::to_string(report.sections - 1) +
           ": not read by the game (it reads 0 to 18)");
  // A note of any kind clears allFromText, including the one for an equal version entry, so a text
  // that switches ads off for this version does not count as read in full.
  Result result{.allFromText = report.defaults.empty(), .warnings = w.warnings};
  if (result.allFromText)
    w.Line("Every field was read from the text.");
  else
    w.Line(std::to_string(report.defaults.size()) +
           " place(s) took a default instead of the text (lines \"default taken\" above).");
  if (w.warnings > 0)
    w.Line(std::to_string(w.warnings) +
           " value(s) carry a line break or a blank the game keeps (lines \"warning\" above).");
  result.report = std::move(w.out);
  result.parsed = std::move(helper);
  return result;
}

std::optional<std::string> AdsConfigCheck::ReadFile(const std::string& path, std::string* why) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    *why = std::filesystem::exists(path, ec) ? "not a file" : "no such file";
    return std::nullopt;
  }
  // Binary mode keeps "\r\n" as it is on platforms that would translate it, so Stray can still
  // find the carriage return.
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (!in.is_open() || in.bad()) {
    *why = "cannot be read";
    return std::nullopt;
  }
  // An empty file gives an empty string, which differs from nullopt: it is checked like any other
  // text.
  return bytes;
}

std::optional<AdsConfigCheck::Result> AdsConfigCheck::CheckFile(const std::string& path,
                                                                std::string_view appVersion,
                                                                std::string* why) {
  // `why` is written on failure only and must not be null, since ReadFile writes through it.
  const std::optional<std::string> text = ReadFile(path, why);
  if (!text) return std::nullopt;
  return Check(*text, appVersion);
}

}  // namespace sp
