// A driver scenario: the game starts against sandpiper-server with the sample
// configuration, then asks for page ads through the facade for an hour of
// game time; the decisions' timeline follows the pages' rules and gaps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/desktop_http_client.h"
#include "services/j_ads_bridge.h"
#include "tests/common/driver_session.h"
#include "tools/maker_server/maker_server.h"
#include "tools/maker_server/maker_server_options.h"

namespace sp {
namespace {

using nlohmann::json;

std::vector<json> EffectsOf(const json& dump, const std::string& kind) {
  std::vector<json> found;
  for (const json& e : dump["effects"])
    if (e["kind"] == kind) found.push_back(e);
  return found;
}

TEST(JAdControllerScenario, AnHourOfPageRequestsFollowsTheSampleConfiguration) {
  std::string error;
  auto options = ParseMakerServerOptions(
      {"--root", std::string(SANDPIPER_SOURCE_DIR) + "/tools/maker_server/sample", "--port", "0"},
      &error);
  ASSERT_TRUE(options) << error;
  MakerServer server(*options);
  ASSERT_TRUE(server.Start());
  DesktopHttpClient web;
  testing::DriverSession s(&web);
  const json started = s.RunAndDump("server " + server.Url() + "\nstart\nstep 1");
  const json* helper = testing::FindObject(started, "AdServices");
  ASSERT_TRUE(helper);
  EXPECT_EQ((*helper)["components"]["AdsDataHelper"]["adsPages.levelCom"], "ui");
  EXPECT_EQ((*helper)["components"]["AdsDataHelper"]["moreGameList[4].appId"], "meadowicecream");
  std::vector<std::string> startCalls;
  for (const json& call : EffectsOf(started, "ad_call")) startCalls.push_back(call["call"]);
  EXPECT_EQ(startCalls, (std::vector<std::string>{"InitializeBigAd", "FetchMoreGames",
                                                  "ActivateServices", "InitializeNotification",
                                                  "Initialize", "InitializeAll", "CreateBanner"}));

  // Every 25 s: "levelSel" (rule "c", clock C) and "levelCom" (rule "ui",
  // clock U) in turn, each page every 50 s; both gaps are 120 s. The player
  // closes an ad a moment after it opens (game time stands while it shows).
  for (int i = 1; i <= 144; ++i) {
    s.Run("step 24");
    JAdsBridge::ShowAdAt(i % 2 ? "levelSel" : "levelCom", {0.45f, 0.45f});
    s.Run("step 1\nsdk close");
  }
  const json dump = s.RunAndDump("step 1");
  std::vector<json> levelSel, levelCom;
  for (const json& d : EffectsOf(dump, "ad_decision"))
    (d["page"] == "levelSel" ? levelSel : levelCom).push_back(d);
  ASSERT_EQ(levelSel.size(), 72u);
  ASSERT_EQ(levelCom.size(), 72u);
  // A page's clock starts at 0 and restarts when it shows: the first request
  // past 120 s shows, then every third one (150 s apart), the two between
  // fall inside the gap.
  for (size_t k = 0; k < 72; ++k) {
    SCOPED_TRACE("request " + std::to_string(k));
    EXPECT_EQ(levelSel[k]["rule"], "c");
    EXPECT_EQ(levelSel[k]["allowed"], k % 3 == 2);  // at 125, 275, 425 s ...
    EXPECT_EQ(levelSel[k]["network"], k % 3 == 2 ? "JAtlasAds" : "");
    EXPECT_EQ(levelCom[k]["rule"], "ui");
    EXPECT_EQ(levelCom[k]["allowed"], k % 3 == 2);  // at 150, 300, 450 s ...
    EXPECT_EQ(levelCom[k]["network"], k % 3 == 2 ? "JVistaAds" : "");
  }
  EXPECT_GE(dump["unscaledTime"].get<double>(), 3600.0);
}

}  // namespace
}  // namespace sp
