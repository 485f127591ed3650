// Launches: the splash, the privacy and sign-in page, and the way to the menu.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "services/config/j_ads.h"
#include "tests/screens/screens_fixture.h"

namespace sp::testing {
namespace {

using StartUp = ScreensTest;

// Taps the accept and guest controls and waits for the menu.
constexpr const char* kFirstRun = "start\nstep 4.1\ntap Btn-Accept\ntap Btn-Guest\nstep 3.1\n";

TEST_F(StartUp, FirstLaunchPassesPrivacyThenGuestReachesTheMenuThreeSecondsLater) {
  auto d = Dump("start\nstep 3.9\n");
  EXPECT_NE(d["scene"], "SignInPage");
  d = Dump("step 0.12\n");
  ASSERT_EQ(d["scene"], "SignInPage");
  EXPECT_TRUE(IsActive(d, "PrivacyPage"));
  EXPECT_FALSE(IsActive(d, "SignInPanel"));

  d = Dump("tap Btn-Accept\n");
  EXPECT_EQ(PrefOf(d, "IsPrivacyAccept"), "true");
  EXPECT_FALSE(IsActive(d, "PrivacyPage"));
  EXPECT_TRUE(IsActive(d, "SignInPanel"));

  d = Dump("tap Btn-Guest\n");
  EXPECT_TRUE(IsActive(d, "Loading"));
  EXPECT_FALSE(IsActive(d, "SignInPanel"));
  d = Dump("step 2.9\n");
  EXPECT_EQ(d["scene"], "SignInPage");
  d = Dump("step 0.12\n");
  ASSERT_EQ(d["scene"], "Menu-qz");
  EXPECT_EQ(LabelOf(d, "PlayerMoney"), "Coins: $0");
  EXPECT_TRUE(IsActive(d, "ServicesRoot"));          // kept across both loads
  EXPECT_EQ(StaticOf(d, "JAdsBridge", "count"), 1);  // the menu asked for its ad
}

// A script may reach the start-up scene more than once; the services are
// built once: one root, and the configuration handed on once.
TEST_F(StartUp, LoadingTheStartUpSceneAgainKeepsTheOneServicesRoot) {
  const auto d = Dump("start\nstep 1\nstart\nstart\nstep 4.5\n");
  int roots = 0, handOvers = 0;
  for (const auto& o : d["objects"]) roots += o["name"] == "ServicesRoot";
  for (const auto& e : d["effects"])
    handOvers += e.value("kind", "") == "ad_call" && e.value("call", "") == "FetchMoreGames";
  EXPECT_EQ(roots, 1);
  EXPECT_EQ(handOvers, 1);
  EXPECT_EQ(d["scene"], "SignInPage");  // the splash of the last load led on as usual
}

// The splash picture covers the whole view, whatever the screen's shape.
TEST_F(StartUp, SplashCoversTheScreen) {
  const struct { int width, height; } screens[] = {{1280, 720}, {800, 600}, {720, 1280}};
  for (const auto& s : screens) {
    SCOPED_TRACE(s.width);
    FreshInstall();
    Run("screen " + std::to_string(s.width) + " " + std::to_string(s.height) +
        "\nstart\nframes 1\n");
    ObjectRef splash = FindByName("Splash");
    ASSERT_TRUE(splash && splash->look);
    const CameraView view = MainCameraView();
    EXPECT_FLOAT_EQ(splash->look->size.y * splash->WorldScale().y, 2 * view.orthographicSize);
    EXPECT_FLOAT_EQ(
        splash->look->size.x * splash->WorldScale().x,
        2 * view.orthographicSize * static_cast<float>(s.width) / static_cast<float>(s.height));
    EXPECT_FLOAT_EQ(splash->Position().x, view.position.x);
    EXPECT_FLOAT_EQ(splash->Position().y, view.position.y);
  }
}

TEST_F(StartUp, SecondLaunchWithoutSignInOpensOnTheSignInPanel) {
  ASSERT_EQ(Dump(kFirstRun)["scene"], "Menu-qz");
  Relaunch();
  const auto d = Dump("start\nstep 4.1\n");
  ASSERT_EQ(d["scene"], "SignInPage");
  EXPECT_FALSE(IsActive(d, "PrivacyPage"));
  EXPECT_TRUE(IsActive(d, "SignInPanel"));
}

// Only the exact text "true" counts as signed in before.
TEST_F(StartUp, SplashGoesToTheMenuOnlyAfterASignIn) {
  const struct {
    const char* flag;
    const char* scene;
  } cases[] = {
      {"true", "Menu-qz"}, {"True", "SignInPage"}, {"1", "SignInPage"}, {"", "SignInPage"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    FreshInstall();
    prefs().SetText("IsSignInAtlasCreditGet", c.flag);
    EXPECT_EQ(Dump("start\nstep 4.1\n")["scene"], c.scene);
  }
}

// No game-services service runs in this build: the sign-in control leaves the
// page as a failed sign-in does, and the player still gets out as a guest.
TEST_F(StartUp, SignInWithoutGameServicesKeepsThePageAndGuestStillLeaves) {
  auto d = Dump("start\nstep 4.1\ntap Btn-Accept\ntap Btn-SignIn\nstep 5\n");
  ASSERT_EQ(d["scene"], "SignInPage");
  EXPECT_TRUE(IsActive(d, "SignInPanel"));
  EXPECT_FALSE(IsActive(d, "Loading"));
  EXPECT_NE(PrefOf(d, "IsSignInAtlasCreditGet"), "true");
  EXPECT_EQ(Dump("tap Btn-Guest\nstep 3.1\n")["scene"], "Menu-qz");
}

TEST_F(StartUp, ContinueAfterSignInLeavesLikeGuest) {
  const auto d = Dump("start\nstep 4.1\ntap Btn-Accept\ntap Btn-Continue\n");
  EXPECT_TRUE(IsActive(d, "Loading"));
  EXPECT_EQ(Dump("step 2.9\n")["scene"], "SignInPage");
  EXPECT_EQ(Dump("step 0.12\n")["scene"], "Menu-qz");
}

TEST_F(StartUp, TermsAndPrivacyOpenTheConfiguredAddresses) {
  Dump("start\nstep 4.1\n");
  const auto terms = Dump("tap Btn-TermsOfUse\n");
  EXPECT_EQ(OpenedUrls(terms), std::vector<std::string>{JAds::termsOfUseUrl(ServerOverride())});
  const auto privacy = Dump("tap Btn-PrivacyPolicy\n");
  EXPECT_EQ(OpenedUrls(privacy),
            std::vector<std::string>{JAds::privacyPolicyUrl(ServerOverride())});
  EXPECT_EQ(privacy["scene"], "SignInPage");
  EXPECT_TRUE(IsActive(privacy, "PrivacyPage"));  // reading them accepts nothing
  EXPECT_TRUE(PrefOf(privacy, "IsPrivacyAccept").is_null());
}

TEST_F(StartUp, QuitControlEndsTheApp) {
  Run("start\nstep 4.1\ntap Btn-Quit\n");
  EXPECT_TRUE(QuitRequested());
}

}  // namespace
}  // namespace sp::testing
