// An overlay owns the input: over every page and panel, a press on one of its
// controls acts once, and a press on its empty area or on the point of a
// control that lies under it changes nothing underneath. Keys under a page or
// an ad card do nothing but the close.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/world_access.h"
#include "flow/video_pop_up.h"
#include "services/j_all_calls.h"
#include "tests/notifications/notification_test_helpers.h"
#include "tests/promo/promo_fixture.h"
#include "tests/screens/screens_fixture.h"

namespace sp::testing {
namespace {

using nlohmann::json;

constexpr const char* kCareer =
    "pref set gameMode text CAREER\npref set careerLevelID int 1\n"
    "pref set careerGoalBallance int 100000\npref set careerAvailableTime int 300\n"
    "pref set availableProducts int 1\npref set careerProduct_0 int 1\n";
constexpr const char* kStart = "start\nstep 3.5\n";  // services on, promo pictures in
// The menu, its first day's reward claimed so that its buttons take taps.
const std::string kMenu = "load Menu-qz\nstep 1\ntap ClaimDay1\nstep 1\n";
constexpr const char* kEscape = "key down Escape\nframes 1\nkey up Escape\nframes 1\n";

// What lies under the overlays.
json Underneath(const json& d) {
  const json& kitchen = d["statics"].value("MainGameController", json::object());
  const json& pause = Object(d, "PauseManager");
  return {{"scene", d["scene"]},
          {"timeScale", d["timeScale"]},
          {"money", kitchen.value("totalMoneyMade", json())},
          {"plate", kitchen.value("deliveryQueueItems", json())},
          {"platePosition", Object(d, "ServerPlate").value("position", json())},
          {"lives", FieldOf(d, "GameController", "MainGameController", "inCorrectOrderCount")},
          {"page", pause.contains("components") ? pause["components"]["PauseManager"]["currentPage"]
                                                : json()},
          {"quit", QuitRequested()}};
}

struct OverlayCase {
  std::string overlay;                       // the overlay's object
  std::function<void(DriverSession&)> open;  // shows it
  std::vector<std::string> under;            // controls whose points it covers
  std::string control;                       // one of its own
  std::function<void(const json&)> acted;    // what that control did, from the dump after
};

void PrintTo(const OverlayCase& c, std::ostream* os) {
  *os << c.overlay;
}

// A run against a maker's server whose pictures make every promo page ready.
class OverlaySession : public ::testing::Test {
 protected:
  OverlaySession() {
    server.Put("alpha_icon.jpg", EncodedPicture(64, 64));
    server.Put("bigBigAd.jpg", EncodedPicture(64, 64));
    server.Config(ConfigText(Game("exit"), "", Game("big"), Game("control") + "!" + Game("alpha")));
    session.emplace(&client);
    session->Run("server " + server.Base() + "\n");
  }
  ~OverlaySession() override { session.reset(); }
  json Dump(const std::string& script) { return session->RunAndDump(script); }
  // A press and release at a screen point.
  json TapAt(Vec2 at) {
    return Dump("down " + std::to_string(at.x) + " " + std::to_string(at.y) +
                "\nframes 1\nup\nframes 1\nstep 1\n");
  }

  MakerPictures server;
  DesktopHttpClient client;
  std::optional<DriverSession> session;
};

class OverlayInput : public OverlaySession, public ::testing::WithParamInterface<OverlayCase> {};

// A point of the overlay that nothing on it covers: its own collider takes it.
std::optional<Vec2> EmptyPointOf(ObjectRef overlay) {
  const CameraView view =
      overlay->layer == 0 ? MainCameraView() : CameraViewOf(FindByName("Camera_Ads"));
  const Vec2 centre = WorldToScreen(overlay->Position(), view);
  for (float dy = -300; dy <= 300; dy += 12)
    for (float dx = -600; dx <= 600; dx += 12)
      if (const Vec2 at{centre.x + dx, centre.y + dy}; Raycast(at, view) == overlay) return at;
  return std::nullopt;
}

TEST_P(OverlayInput, OwnsThePressesAndItsControlActsOnce) {
  const OverlayCase& c = GetParam();
  c.open(*session);
  ObjectRef overlay = FindByName(c.overlay);
  ASSERT_TRUE(overlay && overlay->ActiveInHierarchy()) << c.overlay << " did not show";
  const json before = Underneath(Dump("frames 1"));

  for (const std::string& under : c.under) {
    const json d = Dump("tap " + under + "\nstep 1\n");
    EXPECT_EQ(Underneath(d), before) << "a press on " << under << "'s point";
  }
  const std::optional<Vec2> empty = EmptyPointOf(overlay);
  ASSERT_TRUE(empty) << c.overlay << " has no empty area";
  json d = TapAt(*empty);
  EXPECT_EQ(Underneath(d), before) << "a press on the empty area";
  EXPECT_TRUE(OpenedUrls(d).empty());
  EXPECT_TRUE(FindByName(c.overlay)->ActiveInHierarchy()) << "the empty area closed it";

  c.acted(Dump("tap " + c.control + "\nstep 1\n"));
}

void ExpectOneUrl(const json& d, const std::string& url) {
  EXPECT_EQ(OpenedUrls(d), std::vector<std::string>{url});
}

// Driver lines as an opening step.
std::function<void(DriverSession&)> Lines(std::string script) {
  return [script](DriverSession& s) { s.RunAndDump(script); };
}

const OverlayCase kCases[] = {
    {"ExitPage2",
     Lines(std::string(kStart) + kCareer + "load Game-qz\nstep 1\ntap PauseBtn\nframes 2\n"),
     {"Btn-Menu", "Btn-Resume", "Btn-Restart"},
     "ExitDownload1",
     [](const json& d) {
       ExpectOneUrl(d, StoreLink("alpha"));
       EXPECT_EQ(d["scene"], "Game-qz");
       EXPECT_EQ(d["timeScale"], 0.0);
       EXPECT_TRUE(IsActive(d, "PausePlane"));
     }},
    {"ExitPage",
     Lines(std::string(kStart) + kMenu + "promo exit\nframes 1\n"),
     {"Button-01", "Button-02", "Button-03"},
     "ExitSprite",
     [](const json& d) {
       ExpectOneUrl(d, StoreLink("exit"));
       EXPECT_EQ(d["scene"], "Menu-qz");
     }},
    {"MoreGamePage",
     Lines(std::string(kStart) + kMenu + "promo moregames\nframes 1\n"),
     {"Button-01", "Button-02", "Button-03"},
     "MoreGameIcon1",
     [](const json& d) {
       ExpectOneUrl(d, StoreLink("alpha"));
       EXPECT_EQ(d["scene"], "Menu-qz");
     }},
    {"BigAd",
     Lines(std::string(kStart) + kMenu + "promo bigad\nframes 1\n"),
     {"Button-01", "Button-02", "Button-03"},
     "BigAdPic",
     [](const json& d) {
       ExpectOneUrl(d, StoreLink("big"));
       EXPECT_EQ(d["scene"], "Menu-qz");
     }},
    {"SmallAd",
     Lines(std::string(kStart) + kMenu + "promo smallad\nframes 1\n"),
     {"Button-01", "Button-02", "Button-03"},
     "AdPic",
     [](const json& d) {
       ExpectOneUrl(d, StoreLink("alpha"));
       EXPECT_EQ(d["scene"], "Menu-qz");
     }},
    {"NewsAdsAvailable",
     Lines(std::string(kStart) + "load SignInPage\nstep 1\npromo news\nframes 1\n"),
     {"Btn-Quit", "Btn-Accept"},
     "CheckNowNewsButton",
     [](const json& d) {
       ExpectOneUrl(d, StoreLink("big"));
       EXPECT_FALSE(QuitRequested());
     }},
    {"FreeCreditPage",
     [](DriverSession& s) {
       s.RunAndDump(std::string(kStart) + kMenu);
       JAllCalls::instance->ShowFreeCredit();
       s.RunAndDump("frames 1");
     },
     {"Button-01", "Button-02", "Button-03", "Btn-Subscribe"},
     "FreeCreditSubscribe",
     [](const json& d) {
       EXPECT_EQ(OpenedUrls(d).size(), 1u);
       EXPECT_EQ(d["scene"], "Menu-qz");
     }},
    {"VideoPopUp",
     [](DriverSession& s) {
       s.RunAndDump(std::string(kStart) + kCareer + "load Game-qz\nstep 1\n");
       FindByName("VideoPopUp")->GetComponent<VideoPopUp>()->ShowPopUp();
       s.RunAndDump("step 1");
     },
     {"ServerPlate", "BunBottomDispenser", "PauseBtn"},
     "VideoPopUpClose",
     [](const json& d) { EXPECT_EQ(Object(d, "VideoPopUp")["scale"][0], 0.0); }},
    // Without the services, so that no promo page comes over the pause panel.
    {"PausePlane",
     Lines(std::string(kCareer) + "load Game-qz\nstep 1\ntap PauseBtn\nframes 2\n"),
     {"ServerPlate", "PauseBtn", "BunBottomDispenser"},
     "Btn-Resume",
     [](const json& d) {
       EXPECT_EQ(d["timeScale"], 1.0);
       EXPECT_FALSE(IsActive(d, "PausePlane"));
     }},
    {"ContinueGamePlane",
     Lines(std::string(kCareer) + "pref set careerAvailableTime int 2\nload Game-qz\nstep 3\n"),
     {"ServerPlate", "PauseBtn", "BunBottomDispenser"},
     "CloseBtnCon",
     [](const json& d) {
       EXPECT_TRUE(IsActive(d, "EndGamePlane"));
       EXPECT_FALSE(IsActive(d, "ContinueGamePlane"));
     }},
    {"AdLivesPanel",
     [](DriverSession& s) {
       s.RunAndDump(std::string(kCareer) + "load Game-qz\nstep 1\n");
       s.RunAndDump("set #" + std::to_string(FindByName("GameController")->id()) +
                    " MainGameController.inCorrectOrderCount 0\nframes 2\n");
     },
     {"ServerPlate", "PauseBtn", "PattyDispenser"},
     "CloseBtnAd",
     [](const json& d) { EXPECT_TRUE(IsActive(d, "EndGamePlane")); }},
    {"EndGamePlane",
     Lines(std::string(kCareer) +
           "pref set careerAvailableTime int 2\nload Game-qz\nstep 3\ntap CloseBtnCon\nstep 1\n"),
     {"ServerPlate", "PauseBtn", "BunBottomDispenser"},
     "End-Menu",
     [](const json& d) { EXPECT_EQ(d["scene"], "Menu-qz"); }},
    {"TestVideoPanel",
     Lines(std::string(kCareer) + "load Game-qz\nstep 1\ntap TestRewardVideoBtn\nstep 17\n"),
     {"PauseBtn", "ServerPlate"},
     "TestVideoCloseBtn",
     [](const json& d) { EXPECT_FALSE(IsActive(d, "TestVideoPanel")); }},
};

INSTANTIATE_TEST_SUITE_P(Overlays, OverlayInput, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.overlay; });

int PauseManagerPage(const json& d) {
  return FieldOf(d, "PauseManager", "PauseManager", "currentPage").get<int>();
}

// Escape, p and r under the rewarded card reach nothing; Escape at the
// video's end closes it as watched, and the level goes on with its clock.
// The built-in configuration, whose rewarded videos are on.
TEST(OverlayKeys, KeysUnderARewardedCardDoNothingAndTheLevelGoesOnAfterTheVideo) {
  DriverSession session;
  const auto Dump = [&](const std::string& script) { return session.RunAndDump(script); };
  Dump(std::string(kCareer) + "pref set careerAvailableTime int 5\n" + kStart +
       "sdk vista ready rewardedVideo on\nload Game-qz\nstep 6\n");
  const uint64_t game = FindByName("GameController")->id();
  json d = Dump("tap ContinueGame\nframes 2\n" + std::string(kEscape) +
                "key down p\nframes 1\nkey up p\nkey down r\nframes 1\nkey up r\nframes 1\n");
  EXPECT_FALSE(IsActive(d, "PausePlane"));
  EXPECT_EQ(PauseManagerPage(d), 0);
  EXPECT_EQ(FindByName("GameController")->id(), game) << "r restarted the level";
  EXPECT_TRUE(EffectsOf(d, "reward_report").empty()) << "Escape closed the video before its end";
  d = Dump("step 10\n" + std::string(kEscape));
  EXPECT_EQ(EffectsOf(d, "reward_report").size(), 1u);
  EXPECT_EQ(d["timeScale"], 1.0);
  EXPECT_FALSE(IsActive(d, "ContinueGamePlane"));
  EXPECT_FALSE(IsActive(d, "PausePlane"));
  const double time = d["time"];
  EXPECT_GT(Dump("step 1")["time"].get<double>(), time + 0.9);
}

// Over the pause panel the second exit page has the keys: p and r do
// nothing, Escape closes the page; then the pause panel's own keys work.
TEST_F(OverlaySession, EscapeClosesThePageOverThePausePanelAndPAndRDoNothing) {
  Dump(std::string(kStart) + kCareer + "load Game-qz\nstep 1\ntap PauseBtn\nframes 2\n");
  const uint64_t game = FindByName("GameController")->id();
  json d = Dump("key down p\nframes 1\nkey up p\nkey down r\nframes 1\nkey up r\nframes 1\n");
  EXPECT_TRUE(FindByName("ExitPage2")->ActiveInHierarchy());
  EXPECT_EQ(PauseManagerPage(d), 1);
  EXPECT_EQ(FindByName("GameController")->id(), game) << "r restarted the level";
  d = Dump(kEscape);
  EXPECT_FALSE(FindByName("ExitPage2")->ActiveInHierarchy());
  EXPECT_EQ(PauseManagerPage(d), 1) << "the Escape that closed the page also resumed";
  d = Dump(kEscape);
  EXPECT_EQ(PauseManagerPage(d), 0);
  EXPECT_EQ(d["timeScale"], 1.0);
}

// A piece carried when the time-out panel comes up stays in the hand: its
// release behind the panel drops nothing on the plate.
TEST_F(OverlaySession, APieceCarriedWhenAPanelComesUpDropsNothingBehindIt) {
  Dump(std::string(kCareer) + "pref set careerAvailableTime int 2\nload Game-qz\nstep 1\n");
  json d = Dump("down BunBottomDispenser\nframes 2\nmove ServerPlate\nframes 2\nstep 2\n");
  ASSERT_TRUE(IsActive(d, "ContinueGamePlane"));
  d = Dump("up\nframes 2\n");
  EXPECT_EQ(StaticOf(d, "MainGameController", "deliveryQueueItems"), 0);
  EXPECT_EQ(StaticOf(d, "MainGameController", "totalMoneyMade"), 0);
}

}  // namespace
}  // namespace sp::testing
