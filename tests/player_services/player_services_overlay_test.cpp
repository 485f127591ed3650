// The window's player-services screens, without a renderer: which effect
// opens which screen, and what a press on them answers.
#include "platform/sdl/player_services_overlay.h"

#include <gtest/gtest.h>

#include "tests/player_services/player_services_fixture.h"

namespace sp::testing {
namespace {

using Screen = PlayerServicesOverlay::Screen;

class OverlayTest : public PlayerServicesTest {
 protected:
  void SetUp() override {
    PlayerServicesTest::SetUp();
    Build();
  }
  // Hands every effect since the last take to the overlay, as the window does.
  void Deliver() {
    for (const Effect& e : TakeEffects()) overlay.OnEffect(e);
  }
  // The panel is 720x480 in the middle of the 1280x720 screen.
  static constexpr Vec2 kOutside{100, 100};
  static constexpr Vec2 kSignInButton{500, 532};  // left of the two buttons at the foot
  static constexpr Vec2 kFirstTarget{640, 238};   // the share sheet's first row
  PlayerServicesOverlay overlay;
};

TEST_F(OverlayTest, TheSignInDialogAnswersItsButtonAndAPressBesideItCancels) {
  auto& account = *GameServicesSimulator::Installed();
  Facade().SignInAtlas();
  Frames(51);
  Deliver();
  ASSERT_EQ(overlay.showing(), Screen::SignIn);
  EXPECT_TRUE(overlay.Press(kOutside));
  EXPECT_TRUE(overlay.Release());
  Deliver();
  EXPECT_EQ(overlay.showing(), Screen::None);
  EXPECT_FALSE(account.IsAuthenticated());

  Facade().SignInAtlas();
  Deliver();
  ASSERT_EQ(overlay.showing(), Screen::SignIn);
  overlay.Press(kSignInButton);
  Frames(1);
  Deliver();
  EXPECT_TRUE(account.IsAuthenticated());
  EXPECT_EQ(Coins(), 250);
  EXPECT_EQ(overlay.showing(), Screen::None);
  EXPECT_FALSE(overlay.Press(kOutside)) << "nothing shows: the game gets the press";
}

TEST_F(OverlayTest, TheShareSheetTakesTheFocusUntilATargetIsPicked) {
  Facade().WhatsAppGroupShareToGetCoins();
  Deliver();
  ASSERT_EQ(overlay.showing(), Screen::Share);
  EXPECT_EQ(overlay.shareTargets().size(), 5u);
  EXPECT_EQ(overlay.shareTargets()[1], "Messenger group");
  Frames(200);
  EXPECT_FALSE(AppFocused());
  overlay.Press(kFirstTarget);
  Frames(1);
  EXPECT_TRUE(AppFocused());
  EXPECT_EQ(overlay.showing(), Screen::None);
  EXPECT_EQ(Coins(), 1000) << "four seconds in the sheet count as a share";
}

TEST_F(OverlayTest, TheLeaderboardAndAchievementsOpenFromTheirShowCallsOnly) {
  Facade().ShowLeaderboard();
  Deliver();
  EXPECT_EQ(overlay.showing(), Screen::Leaderboard);
  overlay.Press(kOutside);
  EXPECT_EQ(overlay.showing(), Screen::None);
  GameServicesSimulator::Installed()->ReportProgress("SPBACHIEVEMENT0001", 100);
  Deliver();
  EXPECT_EQ(overlay.showing(), Screen::None) << "a report opens nothing";
  Facade().ShowAchivements();
  Deliver();
  EXPECT_EQ(overlay.showing(), Screen::Achievements);
}

}  // namespace
}  // namespace sp::testing
