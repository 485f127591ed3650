// The floating money label: grows and rises per frame, drifts for two seconds
// of game time, then goes.
#include <gtest/gtest.h>

#include "flow/text_mesh_controller.h"
#include "tests/common/runtime_fixture.h"

namespace sp::testing {
namespace {

class MoneyLabel : public RuntimeTest {
 protected:
  ObjectRef Show() {
    ObjectTemplate t{.name = "money3dText"};
    t.label = Label{};
    t.With<TextMeshController>();
    return TextMeshController::Show(MakeTemplate(t), {1, 2, 3}, "$118");
  }
};

TEST_F(MoneyLabel, GrowsForTwentyThreeFramesThenDriftsForTwoSeconds) {
  ObjectRef label = Show();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->label->text, "");  // shown from its first step on
  Frames(1);
  EXPECT_EQ(label->label->text, "$118");
  EXPECT_EQ(label->GetComponent<TextMeshController>()->startingSize, (Vec3{1, 1, 1}));
  Frames(22);
  EXPECT_NEAR(label->localScale.x, 1 + 23 * 0.045, 1e-4);
  EXPECT_NEAR(label->localScale.y, 1 + 23 * 0.045, 1e-4);
  EXPECT_NEAR(label->localPosition.y, 2 + 0.575, 1e-4);
  Frames(1);  // grown: now it drifts, slower
  EXPECT_NEAR(label->localScale.x, 1 + 23 * 0.045, 1e-4);
  EXPECT_NEAR(label->localPosition.y, 2 + 0.575 + 0.01, 1e-4);
  Frames(98);
  EXPECT_TRUE(label);
  Frames(3);
  EXPECT_FALSE(label);
}

TEST_F(MoneyLabel, KeepsRisingWhilePausedButGoesOnlyOnceTimeRuns) {
  ObjectRef label = Show();
  SetTimeScale(0);
  Frames(300);
  ASSERT_TRUE(label);
  EXPECT_NEAR(label->localPosition.y, 2 + 0.575 + (300 - 23) * 0.01, 1e-3);
  SetTimeScale(1);
  Frames(102);
  EXPECT_FALSE(label);
}

}  // namespace
}  // namespace sp::testing
