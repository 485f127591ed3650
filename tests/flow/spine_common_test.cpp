// SmoothStep, the press animation and the tap handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "flow/common/press_animation.h"
#include "flow/common/smooth_step.h"
#include "flow/common/tap_handler.h"
#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

// t is held to 0..1 and eased as t * t * (3 - 2t). For 2 to 6 at 0.25 that is 0.0625 * 2.5 =
// 0.15625 of the way, so 2 + 4 * 0.15625 = 2.625; from 6 to 2 it is 6 - 0.625 = 5.375.
TEST(SmoothStep, ClampsAndEasesBetweenItsEnds) {
  const struct {
    float from, to, t, expected;
  } cases[] = {
      {2, 6, -0.5f, 2},      {2, 6, 0, 2},    {2, 6, 0.25f, 2.625f}, {2, 6, 0.5f, 4},
      {2, 6, 0.75f, 5.375f}, {2, 6, 1, 6},    {2, 6, 7, 6},          {6, 2, 0.25f, 5.375f},
      {-1, 1, 0.5f, 0},      {3, 3, 0.4f, 3},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(SmoothStep(c.from, c.to, c.t), c.expected)
        << c.from << " " << c.to << " " << c.t;
}

// Compared exactly on purpose: from + (to - from) can miss the target by a rounding step, and the
// press animation relies on landing on its scales.
TEST(SmoothStep, LandsExactlyOnBothEnds) {
  for (float from : {0.1f, 0.3f, 1.7f, 123.456f})
    for (float to : {0.7f, 1.1f * from, 1e-3f}) {
      EXPECT_EQ(SmoothStep(from, to, 0), from);
      EXPECT_EQ(SmoothStep(from, to, 1), to);
      EXPECT_EQ(SmoothStep(from, to, 1.0001f), to);
    }
}

TEST(PressAnimation, GrowsToExactlyATenthMoreAndBackToExactlyTheStart) {
  const Vec3 start{0.7f, 1.3f, 2};
  // Worked out in float just as the peak is expected to be, so the checks below can ask for
  // equality.
  const float big[2] = {start.x * 1.1f, start.y * 1.1f};
  PressAnimation press(start);  // speed 9
  std::vector<Vec3> shown;
  while (!press.Finished() && shown.size() < 100) shown.push_back(press.Advance(0.02f));
  // 0.18 a frame: six frames up, six down, about 0.11 s each way.
  ASSERT_EQ(shown.size(), 12u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_GT(shown[i].x, i == 0 ? start.x : shown[i - 1].x) << i;
    EXPECT_LE(shown[i].x, big[0]) << i;
  }
  EXPECT_EQ(shown[5].x, big[0]);
  EXPECT_EQ(shown[5].y, big[1]);
  for (size_t i = 6; i < 12; ++i) EXPECT_LT(shown[i].x, shown[i - 1].x) << i;
  // An exact return matters because a later press may start from the scale this one leaves, and
  // small errors would add up.
  EXPECT_EQ(shown[11].x, start.x);
  EXPECT_EQ(shown[11].y, start.y);
  for (const Vec3& s : shown) EXPECT_EQ(s.z, start.z);
}

TEST(PressAnimation, ASlowScreenTakesMoreFramesButLandsOnTheSameScales) {
  const Vec3 start{2, 2, 1};
  PressAnimation press(start, 3);  // 0.06 a frame
  int frames = 0;
  float peak = 0;
  Vec3 last{};
  while (!press.Finished() && frames < 200) {
    last = press.Advance(0.02f);
    peak = std::max(peak, last.x);
    ++frames;
  }
  // 16 frames reach 0.96 and the seventeenth passes 1, where it is clamped; the way back takes as
  // many.
  EXPECT_EQ(frames, 2 * 17);
  EXPECT_EQ(peak, 2 * 1.1f);
  EXPECT_EQ(last.x, 2);
}

// Hosts the press routine, as a screen does.
class PressHost : public ComponentOf<PressHost> {
 public:
  static constexpr const char* kClassName = "PressHost";
  // Play gets the address of this flag, so the host has to outlive the routine; running the
  // routine on the host itself sees to that.
  bool canTap = true;
};

class PressRoutineTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ObjectTemplate screen{.name = "screen"};
    screen.With<PressHost>();
    host = Instantiate(screen)->GetComponent<PressHost>();
    ObjectTemplate button{.name = "button", .scale = {1.5f, 0.5f, 1}};
    control = Instantiate(button);
  }
  PressHost* host = nullptr;
  ObjectRef control;
};

TEST_F(PressRoutineTest, TheMenuVariantBlocksTapsUntilTheControlIsBackToItsScale) {
  host->StartRoutine(PressAnimation::Play(control, 9, &host->canTap));
  // The flag drops during StartRoutine, so a second tap in the same frame is blocked already.
  EXPECT_FALSE(host->canTap);
  float peak = 0;
  // Ends on the first frame that gives taps back, so the scales below are those of that very
  // frame. The limit of 30 is well over the 12 frames a press takes at speed 9.
  for (int i = 0; i < 30 && !host->canTap; ++i) {
    Frames(1);
    peak = std::max(peak, control->localScale.x);
  }
  EXPECT_TRUE(host->canTap);
  EXPECT_EQ(peak, 1.5f * 1.1f);
  EXPECT_EQ(control->localScale.x, 1.5f);
  EXPECT_EQ(control->localScale.y, 0.5f);
  EXPECT_EQ(control->localScale.z, 1);
}

TEST_F(PressRoutineTest, TheCareerMapVariantLeavesTheFlagAlone) {
  host->canTap = true;
  host->StartRoutine(PressAnimation::Play(control, 9));
  // Three frames at 0.18 reach 0.54, still on the way up.
  Frames(3);
  EXPECT_TRUE(host->canTap);
  EXPECT_GT(control->localScale.x, 1.5f);
  Frames(20);
  EXPECT_EQ(control->localScale.x, 1.5f);
}

// The routine runs on the host, so it outlives the control. It has to notice that the control is
// gone and set the flag again, or the screen would take no more taps.
TEST_F(PressRoutineTest, AControlDestroyedMidPressStillGivesTapsBack) {
  host->StartRoutine(PressAnimation::Play(control, 9, &host->canTap));
  Frames(2);
  Destroy(control);
  Frames(3);
  EXPECT_TRUE(host->canTap);
}

class TapHandlerTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ObjectTemplate button{.name = "Play", .position = {0, 0, 0}};
    button.collider = BoxCollider{.size = {2, 2}};
    Instantiate(button);
  }
  const Vec2 centre{640, 360};  // the world origin on a 1280x720 screen
};

TEST_F(TapHandlerTest, ATapIsThePointWhereThePressEnds) {
  // The press starts away from the button and is dragged onto it. The release carries no position,
  // so the last move decides the point.
  FeedPointerDown({100, 100});
  Frames(1);
  EXPECT_FALSE(TapHandler::TappedPoint().has_value());  // pressed, not yet released
  FeedPointerMove(centre);
  Frames(1);
  EXPECT_FALSE(TapHandler::TappedPoint().has_value());
  FeedPointerUp();
  Frames(1);
  ASSERT_TRUE(TapHandler::TappedPoint().has_value());
  EXPECT_EQ(TapHandler::TappedPoint()->x, centre.x);
  EXPECT_EQ(TapHandler::TappedPoint()->y, centre.y);
  ObjectRef hit = TapHandler::TappedControl();
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->name, "Play");
  Frames(1);
  EXPECT_FALSE(TapHandler::TappedPoint().has_value());  // one frame only
}

// A tap can have a point and no control, so a caller must check the control before using it.
TEST_F(TapHandlerTest, ATapOnNothingNamesNoControl) {
  FeedPointerDown({20, 20});
  Frames(1);
  FeedPointerUp();
  Frames(1);
  EXPECT_TRUE(TapHandler::TappedPoint().has_value());
  EXPECT_FALSE(TapHandler::TappedControl());
}

}  // namespace
}  // namespace sp
