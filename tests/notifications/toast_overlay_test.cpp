// Toasts in the window: one after another for their own time, and placed
// clear of the kitchen's money, goal, clock and lives.
#include "platform/sdl/toast_overlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/prefs/memory_pref_store.h"
#include "scenes/game_content.h"

namespace sp {
namespace {

std::string At(ToastOverlay& toasts, double now) {
  const std::string* shown = toasts.Showing(now);
  return shown ? *shown : "-";
}

TEST(ToastOverlay, ShowsOneAfterAnotherForTheirOwnTime) {
  ToastOverlay toasts;
  EXPECT_EQ(At(toasts, 0), "-");
  toasts.Push("first");
  toasts.Push("second");
  toasts.Push("banner", ToastOverlay::kBannerSeconds);
  toasts.Push("");  // nothing to show
  struct Case {
    double now;
    const char* expected;
  };
  for (const Case& c :
       {Case{10, "first"}, Case{11.99, "first"}, Case{12, "second"}, Case{13.5, "second"},
        Case{14, "banner"}, Case{17.99, "banner"}, Case{18, "-"}, Case{30, "-"}})
    EXPECT_EQ(At(toasts, c.now), c.expected) << c.now;
  toasts.Push("later");  // after a quiet spell it gets its full time
  EXPECT_EQ(At(toasts, 40), "later");
  EXPECT_EQ(At(toasts, 41.9), "later");
  EXPECT_EQ(At(toasts, 42), "-");
}

TEST(ToastOverlay, ALateFrameSkipsToWhatIsDueThen) {
  ToastOverlay toasts;
  for (const char* text : {"a", "b", "c"}) toasts.Push(text);
  EXPECT_EQ(At(toasts, 0), "a");
  EXPECT_EQ(At(toasts, 4.5), "c");  // a and b ran their time while no frame was drawn
}

// Screen rectangles of the game scene's money, goal, clock and lives displays.
std::vector<SDL_FRect> KitchenDisplays() {
  MemoryPrefStore prefs;
  InitRuntime({.prefs = &prefs});
  RegisterGameContent();
  LoadSceneNow("Game-qz");
  std::vector<SDL_FRect> rects;
  for (const char* name : {"MoneyText", "MissionText", "TimeText", "LivesText"}) {
    const ObjectRef o = FindByName(name);
    if (!o || !o->look) {
      ADD_FAILURE() << "no display " << name;
      continue;
    }
    const Vec3 p = o->Position(), s = o->WorldScale();
    const Vec2 half{o->look->size.x * s.x / 2, o->look->size.y * s.y / 2};
    const Vec2 a = WorldToScreen({p.x - half.x, p.y + half.y, p.z}, MainCameraView());
    const Vec2 b = WorldToScreen({p.x + half.x, p.y - half.y, p.z}, MainCameraView());
    rects.push_back({a.x, a.y, b.x - a.x, b.y - a.y});
  }
  CloseRuntime();
  return rects;
}

TEST(ToastOverlay, NeverCoversTheKitchenDisplays) {
  const std::vector<SDL_FRect> displays = KitchenDisplays();
  ASSERT_EQ(displays.size(), 4u);
  struct Text {
    float width, height;
  };
  // A short toast, a two-line banner, a text wider and taller than the screen.
  for (const Text t : {Text{120, 25}, Text{600, 60}, Text{5000, 2000}}) {
    const SDL_FRect area = ToastOverlay::Area(1280, 720, t.width, t.height);
    EXPECT_GE(area.x, 0) << t.width;
    EXPECT_LE(area.x + area.w, 1280) << t.width;
    EXPECT_LE(area.y + area.h, 720) << t.height;
    EXPECT_GT(area.y, 720 * 0.5f) << t.height;  // near the bottom
    for (const SDL_FRect& d : displays) {
      SDL_FRect overlap;
      EXPECT_FALSE(SDL_IntersectFRect(&area, &d, &overlap))
          << "toast " << t.width << "x" << t.height << " covers a display at y " << d.y;
    }
  }
}

// The overlay on SDL's software renderer: a dark box with the text near the
// bottom while the toast lasts, nothing once it is over.
class ToastDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    InitRuntime({.prefs = &prefs});  // the text cache logs through the runtime
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    text.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    CloseRuntime();
  }
  void DrawAt(double now) {
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    if (!text) text = std::make_unique<TextCache>(renderer);
    DrawList list;
    list.Clear(1280, 720);
    toasts.Draw(list, *text, Letterbox::Fit(1280, 720, 1280, 720), now);
    list.DrawAll(renderer);
    SDL_RenderFlush(renderer);
  }
  // Pixels of one row, across the middle of the screen, that are not white.
  int MarkedPixels(int y) {
    int marked = 0;
    for (int x = 320; x < 960; ++x) {
      const Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
      Uint8 r, g, b;
      SDL_GetRGB(p, surface->format, &r, &g, &b);
      marked += r < 200 || g < 200 || b < 200;
    }
    return marked;
  }

  MemoryPrefStore prefs;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<TextCache> text;
  ToastOverlay toasts;
};

TEST_F(ToastDrawing, DrawsNearTheBottomWhileItLasts) {
  toasts.Push("Coins added");
  DrawAt(0);
  DrawAt(1);  // fully faded in
  const SDL_FRect area = ToastOverlay::Area(1280, 720, 200, 25);
  const int middle = static_cast<int>(area.y + area.h / 2);
  EXPECT_GT(MarkedPixels(middle), 100);
  EXPECT_EQ(MarkedPixels(40), 0);   // the top band stays clear
  EXPECT_EQ(MarkedPixels(360), 0);  // so does the middle of the screen
  DrawAt(2.5);
  EXPECT_EQ(MarkedPixels(middle), 0);
}

}  // namespace
}  // namespace sp
