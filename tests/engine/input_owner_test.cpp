// Overlays own the input: the pick ray, the press that began under another
// owner, the keys and the back control.
#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

// These cases change what is shown, feed raw input, run a frame and then ask what the game can
// see. The frame in between matters, since a change or an event fed after the sampling shows up
// only at the next one.
class InputOwner : public testing::RuntimeTest {
 protected:
  // A game control under a panel of the same size, with a close on the panel.
  void SetUp() override {
    RuntimeTest::SetUp();
    // The control lies behind the panel (z 0 against -1), and the panel starts inactive, so each
    // test begins with the input in the game's hands.
    ObjectTemplate control{.name = "GameControl", .position = {0, 0, 0}};
    control.collider = BoxCollider{.size = {4, 4}};
    game = Instantiate(control);
    ObjectTemplate panel{.name = "Panel", .active = false, .position = {0, 0, -1}};
    panel.collider = BoxCollider{.size = {4, 4}};
    panel.overlay = Overlay{.back = "Close"};
    // Close covers 1 to 2 on both axes, a corner of the panel's -2 to 2, so a pick near the middle
    // meets the panel and not its child.
    ObjectTemplate close{.name = "Close", .position = {1.5f, 1.5f, -0.1f}};
    close.collider = BoxCollider{.size = {1, 1}};
    panel.Child(close);
    // The local template hides the member of the same name, so this-> is what stores the instance.
    this->panel = Instantiate(panel);
  }
  static constexpr Vec2 kCentre{620, 380};
  static constexpr Vec2 kOutside{40, 40};
  ObjectRef game, panel;
};

TEST_F(InputOwner, ThePickRayFindsOnlyWhatLiesOnTheShownOverlay) {
  Frames(1);
  EXPECT_EQ(Raycast(kCentre), game);
  panel->SetActive(true);
  Frames(1);
  EXPECT_EQ(InputOverlay(), panel);
  EXPECT_EQ(Raycast(kCentre), panel);
  EXPECT_FALSE(Raycast(kOutside)) << "the screen outside the panel is the panel's too";
  panel->localScale = {0, 0, 1};  // scaled to nothing: not shown
  Frames(1);
  EXPECT_FALSE(InputOwnedByOverlay());
  EXPECT_EQ(Raycast(kCentre), game);
}

TEST_F(InputOwner, AFullScreenAdTakesEveryPickAndItsBackAnswersEscape) {
  int backs = 0;
  SuspendGame(true, [&] { ++backs; });
  Frames(1);
  EXPECT_TRUE(InputOwnedByOverlay());
  EXPECT_FALSE(Raycast(kCentre));
  // Press and release go in separate frames; together they must give one call of the callback, not
  // one for each edge.
  FeedKey(Key::Escape, true);
  Frames(1);
  FeedKey(Key::Escape, false);
  Frames(1);
  EXPECT_EQ(backs, 1);
  EXPECT_FALSE(KeyUp(Key::Escape)) << "the game saw the ad's Escape";
  SuspendGame(false);
  Frames(1);
  EXPECT_EQ(Raycast(kCentre), game);
}

// The owner is fixed when the frame's input is sampled; a press belongs to
// the owner it began under.
TEST_F(InputOwner, APressReleasedUnderAnotherOwnerIsNoTap) {
  FeedPointerDown(kCentre);
  Frames(1);
  panel->SetActive(true);
  FeedPointerUp();
  Frames(1);
  EXPECT_FALSE(MouseButtonUp()) << "a game press released on the panel";

  // The other direction: the panel is still shown, so this press begins under it and must not pass
  // to the game when the panel goes, neither as held nor as a release.
  FeedPointerDown(kCentre);
  Frames(1);
  EXPECT_TRUE(MouseButtonHeld());
  panel->SetActive(false);
  Frames(1);
  EXPECT_FALSE(MouseButtonHeld()) << "the panel's press reached the game";
  FeedPointerUp();
  Frames(1);
  EXPECT_FALSE(MouseButtonUp());
}

TEST_F(InputOwner, EscapeTapsTheBackControlAndNoKeyReachesTheGame) {
  panel->SetActive(true);
  Frames(1);
  FeedKey(Key::P, true);
  FeedKey(Key::Escape, true);
  Frames(1);
  EXPECT_FALSE(KeyDown(Key::P));
  EXPECT_FALSE(KeyHeld(Key::Escape));
  FeedKey(Key::Escape, false);
  Frames(1);
  EXPECT_EQ(BackControl(), panel->FindChild("Close"));
  Frames(1);
  EXPECT_FALSE(BackControl()) << "one Escape, one tap";
  // P has been down since the panel was shown, so its release comes after the owner has changed.
  panel->SetActive(false);
  FeedKey(Key::P, false);
  Frames(1);
  EXPECT_FALSE(KeyUp(Key::P)) << "a key pressed on the panel came up in the game";
}

TEST_F(InputOwner, AnOverlayWithoutABackControlLeavesTheKeysToTheGame) {
  // With no back name the overlay still shows, but it no longer keeps keys from the game.
  panel->overlay->back.clear();
  panel->SetActive(true);
  Frames(1);
  FeedKey(Key::P, true);
  Frames(1);
  EXPECT_TRUE(KeyDown(Key::P));
}

TEST_F(InputOwner, TheTopmostOverlayOwnsTheInput) {
  ObjectTemplate front{.name = "Front", .position = {0, 0, -2}};
  front.overlay = Overlay{};
  ObjectRef nearer = Instantiate(front);
  ObjectTemplate ad{.name = "AdPage", .layer = 1, .position = {0, 0, 5}};
  ad.overlay = Overlay{};
  panel->SetActive(true);
  Frames(1);
  EXPECT_EQ(InputOverlay(), nearer);
  // Front wins within one layer by its lower z, -2 against -1. The page lies farthest back at z 5
  // yet wins, so layer is compared before depth.
  ObjectRef page = Instantiate(ad);
  Frames(1);
  EXPECT_EQ(InputOverlay(), page) << "the ad canvas's layer is over the game's";
}

}  // namespace
}  // namespace sp
