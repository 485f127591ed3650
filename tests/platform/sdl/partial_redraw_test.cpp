// Drawing only what changed must show what a whole redraw shows: a tour of
// the screens with presses, the reward pop-up, pulses, page scrolling, a
// turning and growing picture, toasts that fade and a change of window size,
// drawn frame by frame both ways and compared pixel for pixel.
#include "platform/sdl/partial_redraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/engine.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/toast_overlay.h"
#include "tests/common/driver_session.h"
#include "tests/common/screen_tour.h"

namespace sp {
namespace {

// A software renderer on a surface with the scene and the toasts over it.
struct Canvas {
  Canvas(int width, int height) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer) scene = std::make_unique<SceneRenderer>(renderer, ArtLibrary::DefaultFolder());
  }
  ~Canvas() {
    scene.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  // The frame's operations, as the window makes them.
  void Record(DrawList& out) {
    const Letterbox box = Letterbox::Fit(surface->w, surface->h, ScreenWidth(), ScreenHeight());
    scene->Record(box, out);
    toasts.Draw(out, scene->text(), box, UnscaledTime());
  }
  void DrawWhole() {
    DrawList list;
    list.Clear(surface->w, surface->h);
    Record(list);
    list.DrawAll(renderer);
    SDL_RenderFlush(renderer);
  }
  // The areas drawn again.
  std::vector<SDL_Rect> DrawChanges(PartialRedraw& redraw) {
    Record(redraw.Begin(surface->w, surface->h));
    std::vector<SDL_Rect> drawn = redraw.Finish(renderer);
    SDL_RenderFlush(renderer);
    return drawn;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SceneRenderer> scene;
  ToastOverlay toasts;
};

class PartialRedrawTour : public ::testing::Test {
 protected:
  void SetUp() override { Resize(1280, 720); }

  void Resize(int width, int height) {
    whole = std::make_unique<Canvas>(width, height);
    partial = std::make_unique<Canvas>(width, height);
    ASSERT_TRUE(whole->scene && partial->scene) << SDL_GetError();
  }

  void Play() {
    testing::PlayScreenTour([this](const std::string& lines) { Frame(lines); },
                            [this](const std::string& line) {
                              if (line == "tap ClaimDay1") Toast("Daily reward claimed");
                              if (line == "tap ArrowNext") AddSpinner();
                              if (line == "tap Level-1") Resize(1000, 700);  // letterboxed
                            });
  }
  void Toast(const std::string& text) {
    whole->toasts.Push(text, 1.0);
    partial->toasts.Push(text, 1.0);
  }
  // A picture that turns, grows and fades, over the career map.
  void AddSpinner() {
    spinner = CreateObject("spinner");
    spinner->localPosition = {1, 0.5f, -1};
    spinner->look = Look{.picture = "button_play", .size = {2, 1}};
  }
  void Frame(const std::string& lines) {
    for (const auto& answer : session.Run(lines)) ADD_FAILURE() << answer.dump();
    if (spinner) {
      const float t = static_cast<float>(frame);
      spinner->localRotation = t * 7;
      spinner->localScale = {1 + 0.3f * std::sin(t / 9), 1 + 0.3f * std::sin(t / 9), 1};
      spinner->look->color.a = 0.6f + 0.4f * std::cos(t / 13);
    }
    ++frame;
    whole->DrawWhole();
    const std::vector<SDL_Rect> drawn = partial->DrawChanges(redraw);
    for (const SDL_Rect& r : drawn) drawnPixels += static_cast<double>(r.w) * r.h;
    allPixels += static_cast<double>(whole->surface->w) * whole->surface->h;
    if (drawn.empty()) ++unchangedFrames;
    Compare();
  }
  void Compare() {
    const SDL_Surface* a = whole->surface;
    const SDL_Surface* b = partial->surface;
    int differ = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < a->h; ++y) {
      const auto* ra = static_cast<const Uint32*>(a->pixels) + y * a->pitch / 4;
      const auto* rb = static_cast<const Uint32*>(b->pixels) + y * b->pitch / 4;
      if (std::memcmp(ra, rb, static_cast<size_t>(a->w) * 4) == 0) continue;
      for (int x = 0; x < a->w; ++x)
        if (ra[x] != rb[x] && differ++ == 0) firstX = x, firstY = y;
    }
    if (differ > 0 && ++failedFrames <= 3)
      ADD_FAILURE() << "frame " << frame << " on " << ActiveSceneName() << ": " << differ
                    << " pixels differ from a whole redraw, the first at (" << firstX << ", "
                    << firstY << ")";
  }

  testing::DriverSession session;
  std::unique_ptr<Canvas> whole, partial;
  PartialRedraw redraw;  // kept across the change of size, as the window keeps it
  ObjectRef spinner;
  int frame = 0, failedFrames = 0, unchangedFrames = 0;
  double drawnPixels = 0, allPixels = 0;
};

TEST_F(PartialRedrawTour, EveryFrameEqualsAWholeRedrawAndMostPixelsAreNotDrawnAgain) {
  Play();
  EXPECT_EQ(failedFrames, 0);
  EXPECT_GT(unchangedFrames, 0) << "a still screen draws nothing";
  EXPECT_LT(drawnPixels, allPixels / 2) << "most of each frame is kept";
}

// A frame drawn over a target that lost its pixels: Invalidate draws it whole.
TEST(PartialRedraw, InvalidateDrawsTheNextFrameWhole) {
  PartialRedraw redraw;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  auto frame = [&] {
    DrawList& list = redraw.Begin(64, 32);
    list.Fill({0, 0, 64, 32}, {10, 20, 30, 255}, SDL_BLENDMODE_NONE);
    list.Fill({4, 4, 8, 8}, {200, 0, 0, 255}, SDL_BLENDMODE_BLEND);
    return redraw.Finish(renderer);
  };
  ASSERT_EQ(frame().size(), 1u);
  EXPECT_TRUE(frame().empty()) << "the same frame again changes nothing";
  redraw.Invalidate();
  const std::vector<SDL_Rect> drawn = frame();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].w * drawn[0].h, 64 * 32);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// A frame left without Finish (its pictures were not all made) is dropped:
// the next is compared with the last frame drawn, not with the dropped one.
TEST(PartialRedraw, AFrameLeftUndrawnIsNotWhatTheNextIsComparedWith) {
  PartialRedraw redraw;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  auto record = [&](SDL_FRect box) {
    DrawList& list = redraw.Begin(64, 32);
    list.Fill({0, 0, 64, 32}, {10, 20, 30, 255}, SDL_BLENDMODE_NONE);
    list.Fill(box, {200, 0, 0, 255}, SDL_BLENDMODE_BLEND);
  };
  record({4, 4, 8, 8});
  redraw.Finish(renderer);
  record({40, 4, 8, 8});  // not drawn
  record({4, 4, 8, 8});
  EXPECT_TRUE(redraw.Finish(renderer).empty()) << "the same as the frame on the screen";
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// What a frame changed against the last, on two fills over a background.
struct ChangeCase {
  const char* what;
  SDL_FRect a, b;  // the second frame's fills, drawn in this order unless `swapped`
  bool swapped;
  SDL_Rect changed;  // the one area expected (bounds are a pixel wider each way)
};

class DrawListChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(DrawListChanges, AreTheAreasOfWhatDiffers) {
  const ChangeCase& c = GetParam();
  auto frame = [](DrawList& list, SDL_FRect a, SDL_FRect b, bool swapped) {
    list.Clear(200, 100);
    list.Fill({0, 0, 200, 100}, {0, 0, 0, 255}, SDL_BLENDMODE_NONE);
    const SDL_Color red{255, 0, 0, 128}, green{0, 255, 0, 128};
    if (swapped) std::swap(a, b);
    list.Fill(a, swapped ? green : red, SDL_BLENDMODE_BLEND);
    list.Fill(b, swapped ? red : green, SDL_BLENDMODE_BLEND);
  };
  DrawList before, after;
  frame(before, {10, 10, 20, 20}, {20, 20, 20, 20}, false);
  frame(after, c.a, c.b, c.swapped);
  const std::vector<SDL_Rect> changed = after.ChangedSince(before);
  if (c.changed.w == 0) {
    EXPECT_TRUE(changed.empty()) << c.what;
    return;
  }
  ASSERT_EQ(changed.size(), 1u) << c.what;
  EXPECT_TRUE(SDL_RectEquals(&changed[0], &c.changed))
      << c.what << ": " << changed[0].x << "," << changed[0].y << " " << changed[0].w << "x"
      << changed[0].h;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawListChanges,
    ::testing::Values(
        ChangeCase{"the same", {10, 10, 20, 20}, {20, 20, 20, 20}, false, {0, 0, 0, 0}},
        ChangeCase{"one moved: where it was and where it is",
                   {10, 10, 20, 20},
                   {24, 20, 20, 20},
                   false,
                   {19, 19, 26, 22}},
        ChangeCase{"drawn in the other order: the overlap and more",
                   {10, 10, 20, 20},
                   {20, 20, 20, 20},
                   true,
                   {9, 9, 22, 22}},
        ChangeCase{"gone off the output: where it was",
                   {10, 10, 20, 20},
                   {300, 20, 20, 20},
                   false,
                   {19, 19, 22, 22}}));

}  // namespace
}  // namespace sp
