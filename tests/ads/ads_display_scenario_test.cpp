// One career game from start-up to its end: time runs out, the continue is
// offered, a rewarded video from the simulated video network is watched, the
// game goes on, and when the time is up again the failure page ad shows
// because its time gate is open; a second request inside the gap shows nothing.
#include <gtest/gtest.h>

#include <string>

#include "ads/default_server_data.h"
#include "ads/j_ad_controller.h"
#include "kitchen/main_game_controller.h"
#include "platform/sdk/ad_screen.h"
#include "services/config/j_ads.h"
#include "tests/common/driver_session.h"
#include "tests/common/fake_http_client.h"

namespace sp {
namespace {

using nlohmann::json;
using testing::DriverSession;
using testing::FindObject;

// The built-in configuration with an interstitial page ad ("ui") on a failed
// level and a 30 s gap between timed interstitials.
std::string ServerText() {
  std::string text(DefaultServerData());
  for (auto [from, to] : {std::pair{"levelFail:0", "levelFail:ui"},
                          std::pair{"interstitial:180", "interstitial:30"}}) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, std::string(from).size(), to);
  }
  return text;
}

bool Active(const json& dump, const std::string& name) {
  const json* o = FindObject(dump, name);
  return o && (*o)["active"].get<bool>();
}

std::vector<json> Effects(const json& dump, const std::string& kind) {
  std::vector<json> found;
  for (const json& e : dump["effects"])
    if (e["kind"] == kind) found.push_back(e);
  return found;
}

TEST(AdsDisplayScenario, CareerGameContinuesByVideoThenEndsWithAPageAdInsideTheTimeGate) {
  testing::FakeHttpClient web;
  DriverSession s(&web);
  web.Reply(JAds::xmlUrlAndroid(ServerOverride()), WebResult{.status = 200, .body = ServerText()});

  // Start-up, then a career level with 3 s on the clock that cannot be won.
  json dump = s.RunAndDump(
      "pref set gameMode text CAREER\npref set careerAvailableTime int 3\n"
      "pref set careerGoalBallance int 5000\nstart\nstep 1\nload Game-qz\nstep 4");
  ASSERT_TRUE(Active(dump, "ContinueGamePlane"));
  ASSERT_EQ(dump["timeScale"].get<double>(), 0.0);

  // The continue: a rewarded video from the video network, watched to the end.
  dump = s.RunAndDump("tap ContinueGame\nstep 2");
  ASSERT_NE(AdScreen::Current(), nullptr);
  EXPECT_EQ(AdScreen::Current()->network, "vista");
  dump = s.RunAndDump("sdk close\nstep 10");
  EXPECT_FALSE(Active(dump, "ContinueGamePlane"));
  EXPECT_EQ(dump["timeScale"].get<double>(), 1.0);
  // About 2 s were played before the offer: 63 s less those and the 10 s since.
  const int left = dump["statics"]["MainGameController"]["gameTime"].get<int>();
  EXPECT_GE(left, 50);
  EXPECT_LE(left, 51);
  EXPECT_EQ((*FindObject(dump, "TimeText"))["label"], "00 : " + std::to_string(left + 1));

  // Time is up again: the failure panel and its page ad, the gate being open.
  dump = s.RunAndDump("step 54");
  EXPECT_TRUE(Active(dump, "EndGamePlane"));
  EXPECT_FALSE(Active(dump, "ContinueGamePlane")) << "the continue is offered once";
  const std::vector<json> decisions = Effects(dump, "ad_decision");
  ASSERT_EQ(decisions.size(), 1u);
  EXPECT_EQ(decisions[0]["page"], "levelFail");
  EXPECT_EQ(decisions[0]["rule"], "ui");
  EXPECT_TRUE(decisions[0]["allowed"].get<bool>());
  ASSERT_NE(AdScreen::Current(), nullptr);
  EXPECT_EQ(AdScreen::Current()->network, "vista");
  EXPECT_EQ(Effects(dump, "reward_report").size(), 0u);

  // Inside the 30 s gap another request shows nothing.
  dump = s.RunAndDump("sdk close\nstep 5");
  JAdController::instance->ShowAd("levelFail");
  dump = s.RunAndDump("");
  const std::vector<json> later = Effects(dump, "ad_decision");
  ASSERT_EQ(later.size(), 1u);
  EXPECT_FALSE(later[0]["allowed"].get<bool>());
  EXPECT_EQ(AdScreen::Current(), nullptr);
}

}  // namespace
}  // namespace sp
