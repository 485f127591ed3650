/*
 * Runs tweens on bare objects frame by frame and reads the local transform after each stretch,
 * covering delay, pause, stop and a destroyed target. The easing curves are checked directly,
 * without a runtime.
 */
#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

using Tweens = testing::RuntimeTest;

TEST_F(Tweens, ScaleReachesItsTargetAfterDelayAndDuration) {
  ObjectRef o = CreateObject("o");
  TweenScale(o, {.target = {2, 2, 1}, .duration = 0.2, .delay = 0.1, .ease = Ease::Linear});
  Frames(5);  // the delay
  EXPECT_EQ(o->localScale, (Vec3{1, 1, 1}));
  Frames(5);
  // Half of the 0.2 s has passed, so the linear scale is halfway from 1 to 2.
  EXPECT_NEAR(o->localScale.x, 1.5f, 1e-4);
  Frames(5);
  EXPECT_EQ(o->localScale, (Vec3{2, 2, 1}));
  EXPECT_FALSE(IsTweening(o));
}

TEST_F(Tweens, UnscaledTweenRunsWhilePausedAndScaledOneWaits) {
  ObjectRef a = CreateObject("a"), b = CreateObject("b");
  SetTimeScale(0);
  // Leaves unscaled unset and still moves at time scale zero, so tweens ignore the pause unless
  // told otherwise.
  TweenMove(a, {.target = {1, 0, 0}, .duration = 0.1});
  TweenMove(b, {.target = {1, 0, 0}, .duration = 0.1, .unscaled = false});
  Frames(10);
  EXPECT_EQ(a->localPosition, (Vec3{1, 0, 0}));
  EXPECT_EQ(b->localPosition, (Vec3{0, 0, 0}));
}

TEST_F(Tweens, StopLeavesTheValueWhereItIsAndDestroyEndsIt) {
  ObjectRef o = CreateObject("o");
  TweenMove(o, {.target = {10, 0, 0}, .duration = 1, .ease = Ease::Linear});
  Frames(5);
  StopTweens(o);
  const Vec3 at = o->localPosition;
  Frames(5);
  // Stopping neither jumps to the target nor returns to the start.
  EXPECT_EQ(o->localPosition, at);
  TweenMove(o, {.target = {10, 0, 0}, .duration = 1});
  Destroy(o);
  Frames(2);  // no crash on a destroyed target
  EXPECT_FALSE(o);
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack,
                 Ease::OutBounce}) {
    EXPECT_NEAR(ApplyEase(e, 0), 0, 1e-5);
    EXPECT_NEAR(ApplyEase(e, 1), 1, 1e-5);
  }
}

}  // namespace
}  // namespace sp
