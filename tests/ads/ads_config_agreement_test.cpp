// `sandpiper --check-config FILE` and the game agree field by field: the
// checker reads the file, the game gets the same file from sandpiper-server
// over HTTP, and both end in the same records, over the fuzzer's seeds and
// seeded texts with line breaks, carriage returns and blanks among them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ads/ads_config_check.h"
#include "ads/ads_data_helper_component.h"
#include "ads/j_ad_controller.h"
#include "engine/engine.h"
#include "fuzz/ads_config_properties.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/web/desktop_http_client.h"
#include "scenes/ads_content.h"
#include "tools/maker_server/maker_server.h"

namespace sp {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Puts each text of Corpus through two routes and compares the outcome as one ordered list of
// names and values. The test writes the text to a single temporary file, which AdsConfigCheck
// reads directly and GameReads serves to a complete run of the ad services. Describe flattens both
// sets of records, so a field it leaves out is not compared. The version below goes to the
// checker, the runtime and Corpus alike, because the ads-off outcome depends on it.
constexpr const char* kVersion = "1.0";

void Add(Fields& f, const std::string& name, const MoreGameDetail& g) {
  f.push_back({name, g.comId + "|" + g.appId + "|" + g.url + "|" + g.extraImageName + "|" +
                         (g.showAds ? "shown" : "not shown")});
}

// Every field of the records, by name, and whether ads are off for the run.
Fields Describe(const AdsDataHelper& h, bool adsOff) {
  const AdsPages& p = h.adsPages;
  Fields f = {
      {"sno", std::to_string(h.sno)}, {"comId", h.comId}, {"appId", h.appId}, {"url", h.url}};
  // The first pair fixes the element type for the braced ones after it. The pairs hold pointers
  // into `h`, so no string is copied until push_back.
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
    f.push_back({name, *value});
  f.push_back({"interstitial", std::to_string(h.adsTiming.interstitial)});
  f.push_back({"video", std::to_string(h.adsTiming.video)});
  Add(f, "exitGame", h.exitGame);
  Add(f, "featureGame", h.featureGame);
  Add(f, "bigAdGame", h.bigAdGame);
  // The index is part of the name, so two lists with the same games in another order, or of
  // different lengths, compare unequal.
  for (size_t i = 0; i < h.moreGameList.size(); ++i)
    Add(f, "moreGameList " + std::to_string(i), h.moreGameList[i]);
  for (const auto& [name, on] : {std::pair{"showRate", h.showRate},
                                 {"showBanner", h.showBanner},
                                 {"showCBanner", h.showCBanner},
                                 {"showRewardedVideo", h.showRewardedVideo},
                                 {"showNotification", h.showNotification},
                                 {"showShare", h.showShare}})
    f.push_back({name, on ? "on" : "off"});
  const VisitorDetail& v = h.visitorDetail;
  for (const auto& [name, value] : {std::pair{"ipAddress", &v.ipAddress},
                                    {"countryCode", &v.countryCode},
                                    {"country", &v.country},
                                    {"city", &v.city},
                                    {"whole", &v.whole}})
    f.push_back({name, *value});
  // These entries share one name; the vector comparison goes by position, so order and repeats
  // still count.
  for (const std::string& version : h.versionToDisable.ver) f.push_back({"version", version});
  f.push_back({"ads off", adsOff ? "yes" : "no"});
  return f;
}

// What the game makes of the file when sandpiper-server serves it.
Fields GameReads(const std::string& file) {
  std::string error;
  std::optional<MakerServerOptions> options =
      ParseMakerServerOptions({"--config", file, "--port", "0"}, &error);
  EXPECT_TRUE(options) << error;
  // ASSERT_TRUE needs a void function, so the failure is recorded above and an empty list
  // returned. Describe's list has entries even for empty records, so the comparison fails too.
  if (!options) return {};
  MakerServer server(*options);
  EXPECT_TRUE(server.Start());
  // The runtime is given pointers to both objects, so they are declared before InitRuntime and
  // outlive CloseRuntime. A new store for each text keeps saved values from reaching the next run.
  MemoryPrefStore prefs;
  DesktopHttpClient web;
  InitRuntime({.prefs = &prefs, .web = &web, .deterministicWeb = true, .appVersion = kVersion});
  // Set before the ad services exist, so that their start-up request goes to this server; Url() is
  // needed because port 0 leaves the choice of port to the system.
  SetServerOverride(server.Url());
  RegisterAdsContent();
  AddAdServices(CreateObject("ServicesRoot"));
  for (int i = 0; i < 3; ++i) RunFrame(0.02);
  const AdsDataHelper* parsed = AdsDataHelperComponent::Data();
  // The fields are copied into strings while the runtime is still open, since `parsed` only points
  // at the run's data. Null gives an empty list, which fails the comparison.
  const Fields fields = parsed ? Describe(*parsed, JAdController::IsAdsdisable) : Fields{};
  CloseRuntime();
  return fields;
}

std::vector<std::string> Corpus() {
  const std::string source = SANDPIPER_SOURCE_DIR;
  std::vector<std::string> texts;
  for (const std::string& seed : {source + "/tools/maker_server/sample/config.txt",
                                  source + "/ads/resources/default_server_data.txt"}) {
    std::ifstream in(seed, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // Two seeds with four endings give eight texts. The empty ending comes first, so texts[0] is
    // the unchanged sample, which the version edit below relies on.
    for (const char* end : {"", "\n", "\r\n", " "}) texts.push_back(text + end);
  }
  // The sample with this app's version, as the last entry, and after it a line break.
  const std::string versions = texts[0].substr(0, texts[0].rfind(':') + 1) + kVersion;
  // Everything after the last colon was replaced: a text ending in "x:0.9" would now end in
  // "x:1.0".
  texts.push_back(versions);
  texts.push_back(versions + "\n");
  // The fixed seed repeats the same number sequence on each run, so a failing text can be met
  // again.
  std::mt19937_64 random(17);
  for (int i = 0; i < 120; ++i) texts.push_back(fuzz::RandomConfigText(random));
  return texts;
}

TEST(AdsConfigAgreement, TheCheckerAndTheGameReadEveryFieldAlike) {
  // The process id keeps test processes running side by side from overwriting each other's file.
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("sandpiper_agreement_" + std::to_string(getpid()) + ".txt");
  int adsOff = 0;
  for (const std::string& text : Corpus()) {
    // The unnamed stream closes at the end of this statement, so the text is on file before either
    // reader opens it. Binary mode leaves "\r\n" as it is.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    std::string why;
    const std::optional<AdsConfigCheck::Result> check =
        AdsConfigCheck::CheckFile(file.string(), kVersion, &why);
    ASSERT_TRUE(check) << why;
    // The flag is taken from the report's wording, so a change to that phrase must be made here as
    // well.
    const bool checkerAdsOff = check->report.find("is this app's version") != std::string::npos;
    const Fields checker = Describe(check->parsed, checkerAdsOff);
    EXPECT_EQ(GameReads(file.string()), checker) << AdsDataHelper::Quote(text, 200);
    adsOff += checkerAdsOff;
  }
  std::filesystem::remove(file);
  // Without this, the test could pass with the ads-off field reading "no" on both sides
  // throughout.
  EXPECT_GT(adsOff, 0) << "the corpus holds texts that switch ads off";
}

}  // namespace
}  // namespace sp
