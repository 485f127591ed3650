// The window's drawing of the simulated networks' banner and cards, on a
// software renderer, and how a card takes the pointer.
#include "platform/sdl/ad_card_overlay.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/sdk/ad_screen.h"
#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

// Draws the overlay into a 1280x720 surface in memory, so a test can check single pixels. The
// tests change what is on show through AdScreen's static calls, and the overlay draws it and takes
// presses for it.
class AdCardOverlayTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    AdScreen::Install();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    text.emplace(renderer);
  }
  // Reverse order of SetUp: the text cache was made on the renderer, and the renderer draws into
  // the surface.
  void TearDown() override {
    text.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    RuntimeTest::TearDown();
  }
  // Clears to black, draws the overlay, and reads one pixel.
  SDL_Color DrawAndRead(int x, int y) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    DrawList list;
    list.Clear(1280, 720);
    overlay.Draw(list, *text, Letterbox::Fit(1280, 720, 1280, 720));
    list.DrawAll(renderer);
    SDL_RenderFlush(renderer);
    // The index counts whole pixels, which works because 32-bit rows of this surface have no
    // padding.
    const Uint32 pixel = static_cast<const Uint32*>(surface->pixels)[y * surface->w + x];
    SDL_Color c;
    SDL_GetRGBA(pixel, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  // Empty until SetUp, since the cache needs a renderer to be built on.
  std::optional<TextCache> text;
  AdCardOverlay overlay;
};

TEST_F(AdCardOverlayTest, NothingShownDrawsNothingAndTakesNoPress) {
  EXPECT_EQ(DrawAndRead(640, 20).r, 0);
  EXPECT_FALSE(overlay.Press({640, 360}));
  EXPECT_FALSE(overlay.Release());
}

TEST_F(AdCardOverlayTest, BannerIsAStripAtTheTop) {
  AdScreen::SetBanner(true);
  // Black adds nothing to the blend, so the blue is 48 * 235 / 255 = 44 in whole numbers.
  EXPECT_EQ(DrawAndRead(20, 20).b, 48 * 235 / 255) << "the strip's colour at its alpha, over black";
  EXPECT_EQ(DrawAndRead(20, 200).b, 0);
  EXPECT_FALSE(overlay.Press({20, 20})) << "the game keeps the pointer under a banner";
}

TEST_F(AdCardOverlayTest, InterstitialCloseControlAppearsAfterThreeSecondsAndCloses) {
  ASSERT_TRUE(AdScreen::Open("atlas", AdScreen::Kind::Interstitial, nullptr));
  EXPECT_EQ(DrawAndRead(20, 700).b, 30 * 245 / 255) << "the card covers the screen";
  // This is (1220, 60); the pixel read at (1190, 30) lies 30 up and 30 left of it.
  const Vec2 close{1280 - 24 - 36, 24 + 36};
  EXPECT_EQ(DrawAndRead(1190, 30).r, 18 * 245 / 255) << "a corner of the close control's place";
  EXPECT_TRUE(overlay.Press(close)) << "the card takes every press";
  EXPECT_TRUE(overlay.Release());
  EXPECT_FALSE(overlay.Release()) << "once";
  ASSERT_NE(AdScreen::Current(), nullptr) << "no close control yet";
  // At 50 frames a second, 150 frames are the three seconds.
  Frames(150);
  EXPECT_EQ(DrawAndRead(1190, 30).r, 200);
  EXPECT_TRUE(overlay.Press(close));
  EXPECT_EQ(AdScreen::Current(), nullptr);
  EXPECT_TRUE(overlay.Release()) << "the release of the closing press stays off the game";
}

TEST_F(AdCardOverlayTest, VideoSkipControlEndsItAsSkipped) {
  // Starts true so that the final check passes only if the callback ran and reported false.
  bool watched = true;
  ASSERT_TRUE(AdScreen::Open("vista", AdScreen::Kind::Video, [&watched](bool w) { watched = w; }));
  // This is (1156, 652). No frames run before the press, so the skip works as soon as the video
  // opens.
  const Vec2 skip{1280 - 224 + 100, 720 - 104 + 36};
  EXPECT_EQ(DrawAndRead(static_cast<int>(skip.x), static_cast<int>(skip.y) - 30).r, 80);
  EXPECT_TRUE(overlay.Press(skip));
  EXPECT_EQ(AdScreen::Current(), nullptr);
  EXPECT_FALSE(watched);
}

}  // namespace
}  // namespace sp
