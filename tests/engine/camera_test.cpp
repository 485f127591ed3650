/*
 * Checks how screen points map to the world and back, which box a ray from a screen point hits,
 * and how a child's position follows its parent. The tests place 2 x 2 boxes in an otherwise empty
 * runtime. Several pick at (640, 360), the middle of the 1280x720 screen, so that depth, state or
 * the camera alone decides the hit.
 */
#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

class PickRay : public testing::RuntimeTest {
 protected:
  static ObjectRef Box(const char* name, Vec3 at, bool enabled = true) {
    ObjectTemplate t{.name = name, .position = at};
    t.collider = BoxCollider{.size = {2, 2}, .enabled = enabled};
    return Instantiate(t);
  }
};

TEST_F(PickRay, MapsScreenCornersToTheOrthographicView) {
  // Default camera: size 5 at the origin, 1280x720, so 8.889 x 5 half-extents.
  const CameraView view = MainCameraView();
  struct Case {
    Vec2 screen;
    Vec3 world;
  } cases[] = {{{640, 360}, {0, 0, 0}},
               {{0, 0}, {-5 * 1280.0f / 720, 5, 0}},
               {{1280, 720}, {5 * 1280.0f / 720, -5, 0}}};
  for (const Case& c : cases) {
    // Going there and back tests the two functions against each other as well as against the
    // table. Screen y grows downwards and world y upwards, so the top left corner has y = +5.
    const Vec3 w = ScreenToWorld(c.screen, view);
    EXPECT_NEAR(w.x, c.world.x, 1e-4);
    EXPECT_NEAR(w.y, c.world.y, 1e-4);
    const Vec2 back = WorldToScreen(w, view);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3);
  }
}

TEST_F(PickRay, HitsTheColliderNearestTheCamera) {
  Box("far", {0, 0, 5});
  // The camera looks towards greater z, so -1 is nearest. It is made second of three, so neither
  // the first nor the last box made would pass.
  ObjectRef near = Box("near", {0, 0, -1});
  Box("middle", {0, 0, 0});
  EXPECT_EQ(Raycast({640, 360}), near);
}

TEST_F(PickRay, SkipsDisabledAndInactiveColliders) {
  ObjectRef back = Box("back", {0, 0, 1});
  // Both boxes that must be skipped lie in front of `back`, at z = -2 and -1, so failing to skip
  // either one would change the hit.
  Box("disabled", {0, 0, -2}, false);
  ObjectRef hidden = Box("hidden", {0, 0, -1});
  hidden->SetActive(false);
  EXPECT_EQ(Raycast({640, 360}), back);
}

TEST_F(PickRay, MissesOutsideTheBoxAndFollowsScale) {
  ObjectRef box = Box("box", {0, 0, 0});
  // The box reaches from -1 to 1, so x = 1.1 misses it. Scaled by 2 it reaches from -2 to 2, and
  // the same screen point hits.
  const Vec2 justOutside = WorldToScreen({1.1f, 0, 0}, MainCameraView());
  EXPECT_FALSE(Raycast(justOutside));
  box->localScale = {2, 2, 1};
  EXPECT_EQ(Raycast(justOutside), box);
}

TEST_F(PickRay, UsesTheTaggedMainCamera) {
  // With this camera the middle of the screen shows x = 10; from a camera at the origin the same
  // ray would pass the box by.
  ObjectTemplate cam{.name = "cam", .tag = "MainCamera", .position = {10, 0, -10}};
  cam.With<Camera>();
  Instantiate(cam);
  ObjectRef box = Box("box", {10, 0, 0});
  EXPECT_EQ(Raycast({640, 360}), box);
}

TEST_F(PickRay, ChildPositionFollowsParentTransform) {
  ObjectRef parent = CreateObject("parent");
  parent->localPosition = {1, 2, 0};
  parent->localScale = {2, 2, 1};
  ObjectRef child = CreateObject("child");
  child->SetParent(parent, false);
  child->localPosition = {1, 0, -1};
  // Parent position plus scaled local position: 1 + 2 x 1 = 3, 2 + 2 x 0 = 2, 0 + 1 x -1 = -1.
  // Setting a world position works backwards: (0 - 1) / 2 = -0.5 and (0 - 2) / 2 = -1.
  EXPECT_EQ(child->Position(), (Vec3{3, 2, -1}));
  child->SetPosition({0, 0, 0});
  EXPECT_EQ(child->localPosition, (Vec3{-0.5f, -1, 0}));
}

}  // namespace
}  // namespace sp
