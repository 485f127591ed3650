// Screens of any shape show the whole kitchen: at 4:3, 21:9 and portrait
// every kitchen object's screen rectangle lies inside the screen, as the
// camera fits the laid-out field to the screen; a later change of shape fits
// it again.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "tests/common/driver_session.h"

namespace sp::testing {
namespace {

bool UnderCustomer(const GameObject* o) {
  for (; o; o = o->parent().get())
    if (o->tag == "customer") return true;
  return false;
}

// The names of the drawn kitchen objects whose rectangles leave the screen.
// Customers walk in from beyond the left edge, so they are left out.
std::string OffScreen() {
  std::string off;
  const CameraView view = MainCameraView();
  const float w = static_cast<float>(ScreenWidth()), h = static_cast<float>(ScreenHeight());
  constexpr float kSlack = 1;  // pixels of rounding
  int drawn = 0;
  for (ObjectRef r : AllObjects()) {
    const GameObject* o = r.get();
    if (!o->ActiveInHierarchy() || !o->look || !o->look->visible || o->layer != view.layer ||
        UnderCustomer(o) || o->name == "Background")
      continue;
    const Vec3 at = o->Position(), scale = o->WorldScale();
    const Vec3 half{std::abs(o->look->size.x * scale.x) / 2,
                    std::abs(o->look->size.y * scale.y) / 2, 0};
    const Vec2 topLeft = WorldToScreen({at.x - half.x, at.y + half.y, 0}, view);
    const Vec2 bottomRight = WorldToScreen({at.x + half.x, at.y - half.y, 0}, view);
    ++drawn;
    if (topLeft.x < -kSlack || topLeft.y < -kSlack || bottomRight.x > w + kSlack ||
        bottomRight.y > h + kSlack)
      off += o->name + " ";
  }
  return drawn >= 20 ? off : "only " + std::to_string(drawn) + " objects drawn";
}

struct Shape {
  const char* name;
  int width, height;
};

void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.name;
}

class ScreenShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenShapes, ShowTheWholeKitchen) {
  const Shape& shape = GetParam();
  DriverSession session;
  const std::string size = std::to_string(shape.width) + " " + std::to_string(shape.height);
  session.RunAndDump("screen " + size + "\npref set gameMode text FREEPLAY\nload Game-qz\nstep 1");
  EXPECT_EQ(OffScreen(), "") << shape.name;
  // The same screen reached from 16:9 after the scene started.
  session.RunAndDump("screen 1280 720\nload Game-qz\nstep 1\nscreen " + size + "\nframes 1");
  EXPECT_EQ(OffScreen(), "") << shape.name << ", changed while playing";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes,
                         ::testing::Values(Shape{"FourByThree", 1024, 768},
                                           Shape{"TwentyOneByNine", 2520, 1080},
                                           Shape{"Portrait", 720, 1280},
                                           Shape{"SixteenByNine", 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sp::testing
