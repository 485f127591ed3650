// Cues that do not rely on colour alone: drawn in greyscale, the grill's light
// reads apart in each of its states (a tick when cooked, a cross when burned),
// and a customer handed a wrong order shows a cross.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/sdl/offscreen_renderer.h"
#include "tests/common/driver_session.h"
#include "tests/kitchen/driver_lines.h"

namespace sp {
namespace {

class GreyscaleCues : public ::testing::Test {
 protected:
  // Grey levels of a square about a point of `o`'s picture, given as shares of
  // its width and height from the top left.
  std::vector<float> Grey(ObjectRef o, float u, float v, float half) {
    drawer.Render();
    const auto rect = drawer.scene().LookRect(*o.get(), Letterbox::Fit(1280, 720, 1280, 720));
    EXPECT_TRUE(rect) << o->name << " has no look";
    std::vector<float> grey;
    if (!rect) return grey;
    const float cx = rect->x + u * rect->w, cy = rect->y + v * rect->h, r = half * rect->w;
    for (float y = cy - r; y <= cy + r; y += 2)
      for (float x = cx - r; x <= cx + r; x += 2) {
        const SDL_Color c = drawer.PixelAt(static_cast<int>(x), static_cast<int>(y));
        grey.push_back(0.299f * c.r + 0.587f * c.g + 0.114f * c.b);
      }
    return grey;
  }
  static float MeanDifference(const std::vector<float>& a, const std::vector<float>& b) {
    float sum = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) sum += std::abs(a[i] - b[i]);
    return a.empty() ? 0 : sum / static_cast<float>(a.size());
  }

  testing::DriverSession session;
  OffscreenRenderer drawer{1280, 720, SANDPIPER_SOURCE_DIR "/art"};
};

TEST_F(GreyscaleCues, TheGrillLightDiffersInEveryStateWithoutColour) {
  session.Run("pref set gameMode text FREEPLAY\nload Game-qz\nstep 1\n");
  ObjectRef grill = FindByName("Grill");
  ASSERT_TRUE(grill);
  // The light: the round lamp at the grill's lower right.
  const auto light = [&] { return Grey(grill, 260.f / 320, 194.f / 256, 18.f / 320); };
  const std::vector<float> idle = light();
  session.Run(testing::Drag("PattyDispenser", "Grill") + "step 3.5\n");
  const std::vector<float> cooked = light();
  session.Run("step 5.5\n");
  const std::vector<float> burned = light();
  EXPECT_GT(MeanDifference(idle, cooked), 20) << "cooked reads as idle";
  EXPECT_GT(MeanDifference(idle, burned), 20) << "burned reads as idle";
  EXPECT_GT(MeanDifference(cooked, burned), 20) << "burned reads as cooked";
}

TEST_F(GreyscaleCues, AWrongOrderShowsACrossBesideTheFace) {
  session.Run("pref set gameMode text FREEPLAY\nload Game-qz\nstep 9\n");
  ObjectRef customer;
  for (ObjectRef c : FindAllWithTag("customer"))
    if (c->ActiveInHierarchy()) customer = c;
  ASSERT_TRUE(customer) << "nobody came";
  // The badge's place: above the right shoulder.
  const auto badge = [&] { return Grey(customer, 214.f / 256, 58.f / 320, 30.f / 256); };
  const std::vector<float> waiting = badge();
  session.Run(testing::Drag("BunBottomDispenser", "ServerPlate") +
              testing::Drag("ServerPlate", testing::At(customer)) + "frames 2\n");
  EXPECT_GT(MeanDifference(waiting, badge()), 20) << "a wrong order looks like waiting";
}

}  // namespace
}  // namespace sp
