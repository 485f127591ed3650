#include "platform/sdl/letterbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace sp {
namespace {

struct FitCase {
  int outW, outH;
  float x, y, w, h, scale;
};

TEST(Letterbox, FitsTheLargestCentredRectangleOfTheGameAspect) {
  const FitCase cases[] = {
      {1280, 720, 0, 0, 1280, 720, 1},               // the design size
      {2560, 1440, 0, 0, 2560, 1440, 2},             // HiDPI: twice the pixels
      {1280, 1000, 0, 140, 1280, 720, 1},            // taller: bars above and below
      {2000, 720, 360, 0, 1280, 720, 1},             // wider: bars left and right
      {640, 720, 0, 180, 640, 360, 0.5f},            // narrow
      {1, 1, 0, 0.21875f, 1, 0.5625f, 1 / 1280.0f},  // a 1x1 window
  };
  for (const FitCase& c : cases) {
    const Letterbox box = Letterbox::Fit(c.outW, c.outH, 1280, 720);
    SCOPED_TRACE(testing::Message() << c.outW << "x" << c.outH);
    EXPECT_FLOAT_EQ(box.x, c.x);
    EXPECT_FLOAT_EQ(box.y, c.y);
    EXPECT_FLOAT_EQ(box.width, c.w);
    EXPECT_FLOAT_EQ(box.height, c.h);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
  }
}

TEST(Letterbox, EmptyOrNegativeSizesCountAsOnePixel) {
  for (auto [w, h] : {std::pair{0, 0}, std::pair{-5, 100}, std::pair{100, 0}}) {
    const Letterbox box = Letterbox::Fit(w, h, 0, 0);
    EXPECT_GT(box.scale, 0) << w << "x" << h;
    const Vec2 p = box.ToGame({0.5f, 0.5f});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  }
}

struct PointCase {
  int outW, outH;
  Vec2 output, game;
};

TEST(Letterbox, MapsOutputPointsToGameScreenPixels) {
  const PointCase cases[] = {
      {1280, 720, {0, 0}, {0, 0}},
      {1280, 720, {640, 360}, {640, 360}},
      {2560, 1440, {2560, 1440}, {1280, 720}},  // HiDPI corner
      {2560, 1440, {100, 50}, {50, 25}},
      {1280, 1000, {640, 140}, {640, 0}},     // top edge of the game under the bar
      {1280, 1000, {640, 500}, {640, 360}},   // centre
      {1280, 1000, {640, 10}, {640, 0}},      // on the top bar: clamped
      {1280, 1000, {640, 990}, {640, 720}},   // on the bottom bar: clamped
      {2000, 720, {360, 100}, {0, 100}},      // left edge beside the bar
      {2000, 720, {1990, 100}, {1280, 100}},  // on the right bar: clamped
  };
  for (const PointCase& c : cases) {
    const Letterbox box = Letterbox::Fit(c.outW, c.outH, 1280, 720);
    const Vec2 p = box.ToGame(c.output);
    SCOPED_TRACE(testing::Message()
                 << c.outW << "x" << c.outH << " at " << c.output.x << "," << c.output.y);
    EXPECT_FLOAT_EQ(p.x, c.game.x);
    EXPECT_FLOAT_EQ(p.y, c.game.y);
  }
}

TEST(Letterbox, OutputAndGameMappingsAreInverse) {
  const Letterbox box = Letterbox::Fit(1600, 1200, 1280, 720);
  for (Vec2 g : {Vec2{0, 0}, Vec2{1280, 720}, Vec2{333, 444}}) {
    const Vec2 back = box.ToGame(box.ToOutput(g));
    EXPECT_NEAR(back.x, g.x, 1e-3);
    EXPECT_NEAR(back.y, g.y, 1e-3);
  }
}

}  // namespace
}  // namespace sp
