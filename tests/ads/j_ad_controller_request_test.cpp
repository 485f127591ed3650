// The configuration request against sandpiper-server on a loopback port:
// a good reply, an error status, a reply past the time-out, a truncated body
// and an error page with status 200, each ending in the fields it should.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ads/ads_data_helper_component.h"
#include "ads/j_ad_controller.h"
#include "engine/engine.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/web/desktop_http_client.h"
#include "scenes/ads_content.h"
#include "tools/maker_server/maker_server.h"

namespace sp {
namespace {

std::string SampleText() {
  std::ifstream in(std::string(SANDPIPER_SOURCE_DIR) + "/tools/maker_server/sample/config.txt");
  std::string line;
  std::getline(in, line);
  return line;
}

struct Expected {
  bool fellBack;  // the built-in text was parsed
  std::string levelCom;
  int interstitial;
  bool showBanner;
  size_t moreGames;
  std::string exitGame;  // its appId
  bool moreGamesPage;    // the control record switches the page on
};

struct RequestCase {
  const char* name;
  MakerServerOptions server;
  Expected expected;
};

// Runs the ad services' start-up against `server` until the configuration
// has been parsed, and returns the parsed records.
AdsDataHelper StartAgainst(const MakerServerOptions& options, std::vector<std::string>& log) {
  MakerServer server(options);
  EXPECT_TRUE(server.Start());
  MemoryPrefStore prefs;
  AdsDataHelper parsed;
  {
    DesktopHttpClient web;
    InitRuntime({.prefs = &prefs, .web = &web, .deterministicWeb = true});
    SetServerOverride(server.Url());
    RegisterAdsContent();
    ObjectRef root = CreateObject("ServicesRoot");
    AddAdServices(root);
    FindComponent<JAdController>()->requestTimeout = 1;
    for (int i = 0; i < 5; ++i) RunFrame(0.02);
    parsed = *AdsDataHelperComponent::Data();
    log = TakeLogLines();
    CloseRuntime();
  }
  return parsed;
}

bool Mentions(const std::vector<std::string>& log, const std::string& part) {
  for (const std::string& line : log)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

TEST(JAdControllerRequest, EndsInTheFieldsOfTheReplyOrOfTheBuiltInText) {
  const std::string sample = SampleText();
  ASSERT_FALSE(sample.empty());
  const Expected builtIn{true, "ui", 180, false, 1, "", false};
  const std::vector<RequestCase> cases = {
      {"200 with a text",
       {.port = 0, .configText = sample},
       {false, "ui", 120, true, 5, "noodlestand", true}},
      {"500", {.port = 0, .configText = sample, .status = 500}, builtIn},
      {"404", {.port = 0, .configText = sample, .status = 404}, builtIn},
      {"past the time-out", {.port = 0, .configText = sample, .delaySeconds = 1.5}, builtIn},
      // Half the text: sections 0 to 8 whole, section 9 cut in its first record.
      {"truncated",
       {.port = 0, .configText = sample, .truncate = true},
       {false, "ui", 120, false, 1, "noodlestand", false}},
      {"error page with 200",
       {.port = 0, .configText = "<html><body>Service unavailable</body></html>"},
       {false, "", 30, false, 1, "", false}},
  };
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    const AdsDataHelper h = StartAgainst(c.server, log);
    EXPECT_EQ(Mentions(log, "configuration request failed"), c.expected.fellBack);
    EXPECT_EQ(h.adsPages.levelCom, c.expected.levelCom);
    EXPECT_EQ(h.adsTiming.interstitial, c.expected.interstitial);
    EXPECT_EQ(h.showBanner, c.expected.showBanner);
    EXPECT_EQ(h.moreGameList.size(), c.expected.moreGames);
    EXPECT_EQ(h.exitGame.appId, c.expected.exitGame);
    EXPECT_EQ(!h.moreGameList.empty() && h.moreGameList[0].showAds, c.expected.moreGamesPage);
  }
}

TEST(JAdControllerRequest, AnUnreachableServerFallsBackWithTheErrorInTheLog) {
  MakerServerOptions options{.port = 0, .configText = SampleText()};
  MakerServer server(options);
  ASSERT_TRUE(server.Start());
  const std::string url = server.Url();
  server.Stop();  // nothing listens there any more
  MemoryPrefStore prefs;
  DesktopHttpClient web;
  InitRuntime({.prefs = &prefs, .web = &web, .deterministicWeb = true});
  SetServerOverride(url);
  RegisterAdsContent();
  AddAdServices(CreateObject("ServicesRoot"));
  for (int i = 0; i < 5; ++i) RunFrame(0.02);
  EXPECT_EQ(AdsDataHelperComponent::Data()->adsTiming.interstitial, 180);
  EXPECT_TRUE(Mentions(TakeLogLines(), "configuration request failed"));
  CloseRuntime();
}

}  // namespace
}  // namespace sp
