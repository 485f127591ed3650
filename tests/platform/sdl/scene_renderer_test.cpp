/*
 * Builds small scenes, draws them off-screen and compares single pixels with the colours the scene
 * should give. The fixture writes its own SVG pictures to a temporary folder, starts the runtime
 * and sets up a main camera that clears to blue; a test then creates objects and reads pixels
 * through At, which draws a new frame for each reading. Objects stay between readings, so a test
 * can change one and look again. Expected places follow from 72 pixels a world unit, with world y
 * pointing up and pixel y down.
 */
#include "platform/sdl/scene_renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/prefs/memory_pref_store.h"
#include "platform/sdl/offscreen_renderer.h"
#include "tests/platform/prefs/temp_folder.h"

namespace sp {
namespace {

// 1280x720 through a camera of orthographic size 5: 72 pixels a world unit,
// world (0, 0) at pixel (640, 360).

std::string Square(const std::string& fill) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 "
         "64\"><rect width=\"64\" height=\"64\" fill=\"" +
         fill + "\"/></svg>";
}

class SceneRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitRuntime({.prefs = &prefs});
    Write("green.svg", Square("#00ff00"));
    Write("white.svg", Square("#ffffff"));
    Write("face.svg", Square("#ff0000"));
    // The number before the extension is the look index: "face" at index 0 is face.svg, at index 1
    // this file.
    Write("face.1.svg", Square("#0000ff"));
    Write("halves.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 "
          "64\"><rect width=\"64\" height=\"32\" fill=\"#ff0000\"/><rect y=\"32\" width=\"64\" "
          "height=\"32\" fill=\"#00ff00\"/></svg>");
    // The file exists but holds no SVG, which sets this case apart from a picture with no file.
    Write("broken.svg", "this is not a picture");
    ObjectRef camera = CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->localPosition = {0, 0, -10};
    // Opaque blue is what the tests read wherever nothing is drawn.
    camera->AddComponent<Camera>()->background = {0, 0, 1, 1};
    renderer = std::make_unique<OffscreenRenderer>(1280, 720, art.path().string());
    ASSERT_TRUE(renderer->Ready());
  }
  void TearDown() override {
    // The renderer goes before the runtime closes, the reverse of the order in SetUp.
    renderer.reset();
    CloseRuntime();
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(art.File(name)) << text;
  }
  // A look of `size` world units at (x, y, z); an empty picture is a plain box.
  static ObjectRef Box(const std::string& picture, Color color, Vec3 at, Vec2 size = {1, 1}) {
    ObjectRef o = CreateObject("box");
    o->localPosition = at;
    o->look = Look{.picture = picture, .color = color, .size = size};
    return o;
  }
  // Each call renders again, so two calls are two frames; the log-once tests rely on that.
  SDL_Color At(int x, int y) {
    renderer->Render();
    return renderer->PixelAt(x, y);
  }

  MemoryPrefStore prefs;
  TempFolder art;
  std::unique_ptr<OffscreenRenderer> renderer;
};

// Each channel may be off by 3, which absorbs rounding such as 0.5 * 255 = 127.5. Alpha is not
// compared.
MATCHER_P3(Rgb, r, g, b, "") {
  const int tolerance = 3;
  *result_listener << "is (" << int(arg.r) << ", " << int(arg.g) << ", " << int(arg.b) << ")";
  return std::abs(arg.r - r) <= tolerance && std::abs(arg.g - g) <= tolerance &&
         std::abs(arg.b - b) <= tolerance;
}

TEST_F(SceneRendererTest, ClearsTheGameScreenToTheMainCameraBackground) {
  EXPECT_THAT(At(640, 360), Rgb(0, 0, 255));
  EXPECT_THAT(At(0, 0), Rgb(0, 0, 255));
}

TEST_F(SceneRendererTest, DrawsAPlainLookAsABoxOfItsColourAndSize) {
  Box("", {1, 0, 0, 1}, {2, 1, 0}, {2, 1});  // 144 x 72 pixels centred on (784, 288)
  EXPECT_THAT(At(784, 288), Rgb(255, 0, 0));
  // The box spans x 712 to 856 and y 252 to 324: this point is 2 pixels inside its corner, the
  // next two are 4 pixels outside an edge.
  EXPECT_THAT(At(784 - 70, 288 - 34), Rgb(255, 0, 0));
  EXPECT_THAT(At(784 - 76, 288), Rgb(0, 0, 255));
  EXPECT_THAT(At(784, 288 + 40), Rgb(0, 0, 255));
}

TEST_F(SceneRendererTest, DrawsAPictureTintedByTheLookColour) {
  Box("green", {1, 1, 1, 1}, {-3, 0, 0});
  Box("white", {1, 0.5f, 0, 1}, {3, 0, 0});
  EXPECT_THAT(At(640 - 3 * 72, 360), Rgb(0, 255, 0));
  EXPECT_THAT(At(640 + 3 * 72, 360), Rgb(255, 128, 0));
}

TEST_F(SceneRendererTest, TheLookIndexPicksTheNumberedFile) {
  ObjectRef face = Box("face", {1, 1, 1, 1}, {0, 0, 0});
  EXPECT_THAT(At(640, 360), Rgb(255, 0, 0));
  // Changed between two frames, so the index has to be looked up again at each drawing.
  face->look->index = 1;
  EXPECT_THAT(At(640, 360), Rgb(0, 0, 255));
}

TEST_F(SceneRendererTest, ALookWithoutItsFileShowsLookZeroAndSaysSoOnce) {
  Box("face", {1, 1, 1, 1}, {0, 0, 0})->look->index = 3;
  EXPECT_THAT(At(640, 360), Rgb(255, 0, 0));
  // A second frame with the same missing look, to show that the message is not repeated.
  At(640, 360);
  const auto lines = TakeLogLines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](auto& l) { return l.find("no look 3") != std::string::npos; }),
            1);
}

TEST_F(SceneRendererTest, FarObjectsAreDrawnFirstAndEqualDepthsInCreationOrder) {
  Box("", {1, 0, 0, 1}, {0, 0, 0});     // red, nearest
  // Made after red yet drawn under it, so depth outranks creation order.
  Box("", {0, 1, 0, 1}, {0, 0, 5});     // green, far: under red
  Box("", {1, 1, 0, 1}, {1, 0, 0});     // yellow at z 0, made first
  Box("", {0, 1, 1, 1}, {1.5f, 0, 0});  // cyan at z 0, made later: on top
  EXPECT_THAT(At(640, 360), Rgb(255, 0, 0));
  // Yellow covers x 676 to 748 and cyan 712 to 784. Pixel 730 lies in both, so the later one
  // shows; pixel 700 lies in yellow alone.
  EXPECT_THAT(At(640 + 90, 360), Rgb(0, 255, 255));
  EXPECT_THAT(At(640 + 60, 360), Rgb(255, 255, 0));
}

TEST_F(SceneRendererTest, HiddenLooksAndInactiveObjectsAreNotDrawn) {
  Box("", {1, 0, 0, 1}, {-2, 0, 0})->look->visible = false;
  Box("", {0, 1, 0, 1}, {2, 0, 0})->SetActive(false);
  ObjectRef parent = CreateObject("parent");
  ObjectRef child = Box("", {1, 1, 0, 1}, {0, 0, 0});
  // The child itself stays active; only its parent is switched off.
  child->SetParent(parent);
  parent->SetActive(false);
  EXPECT_THAT(At(640 - 144, 360), Rgb(0, 0, 255));
  EXPECT_THAT(At(640 + 144, 360), Rgb(0, 0, 255));
  EXPECT_THAT(At(640, 360), Rgb(0, 0, 255));
}

TEST_F(SceneRendererTest, AlphaBlendsOverWhatIsBehind) {
  Box("", {1, 0, 0, 0.5f}, {0, 0, 0});
  Box("white", {1, 1, 1, 0.25f}, {3, 0, 0});
  // Half red over blue gives 255 * 0.5 = 128 red and 127 blue. A quarter white over blue gives 64
  // in red and green, while blue stays at 64 + 191 = 255.
  EXPECT_THAT(At(640, 360), Rgb(128, 0, 127));
  EXPECT_THAT(At(640 + 3 * 72, 360), Rgb(64, 64, 255));
}

TEST_F(SceneRendererTest, WorldScaleOfParentsAndRotationShapeTheLook) {
  ObjectRef parent = CreateObject("parent");
  parent->localScale = {3, 1, 1};
  ObjectRef wide = Box("", {1, 0, 0, 1}, {0, 2, 0});
  // With false the child takes on its parent's scale: 3 * 72 = 216 pixels, or 108 either side of x
  // 640. So 100 is inside and 112 outside.
  wide->SetParent(parent, false);
  EXPECT_THAT(At(640 + 100, 360 - 2 * 72), Rgb(255, 0, 0));  // 216 pixels wide
  EXPECT_THAT(At(640 + 112, 360 - 2 * 72), Rgb(0, 0, 255));
  ObjectRef tall = Box("", {0, 1, 0, 1}, {0, -2, 0}, {4, 0.5f});
  tall->localRotation = 90;  // now 36 wide, 288 tall
  EXPECT_THAT(At(640, 360 + 2 * 72 + 130), Rgb(0, 255, 0));
  EXPECT_THAT(At(640 + 30, 360 + 2 * 72), Rgb(0, 0, 255));
}

TEST_F(SceneRendererTest, TextureOffsetScrollsThePictureWithWrapping) {
  ObjectRef o = Box("halves", {1, 1, 1, 1}, {0, 0, 0}, {4, 4});  // 288 pixels, top red
  EXPECT_THAT(At(640, 360 - 72), Rgb(255, 0, 0));
  EXPECT_THAT(At(640, 360 + 72), Rgb(0, 255, 0));
  // Half a picture of offset swaps the halves, as the part pushed past one edge comes back at the
  // other.
  o->look->textureOffset = {0, 0.5f};
  EXPECT_THAT(At(640, 360 - 72), Rgb(0, 255, 0));
  EXPECT_THAT(At(640, 360 + 72), Rgb(255, 0, 0));
}

TEST_F(SceneRendererTest, TheAdCanvasIsDrawnAboveTheGameWhileItsCameraIsActive) {
  // Only 5 units from its camera, while the ad is 20 from its own. Depth alone would put the ad
  // behind, so the layer has to decide.
  Box("", {1, 0, 0, 1}, {0, 0, -5});  // game, nearest of all
  ObjectRef canvasCamera = CreateObject("Ad Camera");
  // The ad camera stands at x 100, so the ad at x 100 lands on the screen's centre.
  canvasCamera->localPosition = {100, 0, -10};
  canvasCamera->AddComponent<Camera>()->layer = 1;
  ObjectRef ad = Box("", {0, 1, 0, 1}, {100, 0, 10});
  ad->layer = 1;
  EXPECT_THAT(At(640, 360), Rgb(0, 255, 0));
  canvasCamera->SetActive(false);
  EXPECT_THAT(At(640, 360), Rgb(255, 0, 0));
}

TEST_F(SceneRendererTest, MissingAndBrokenPicturesShowAPlaceholderAndAreLoggedOnce) {
  Box("no_such_picture", {1, 1, 1, 1}, {-3, 0, 0}, {2, 2});
  Box("broken", {1, 1, 1, 1}, {3, 0, 0}, {2, 2});
  // The box is 144 pixels wide, so 60 left and up of its centre is still 12 pixels inside its
  // corner.
  const SDL_Color missing = At(640 - 3 * 72 - 60, 360 - 60);
  const SDL_Color broken = At(640 + 3 * 72 - 60, 360 - 60);
  At(0, 0);
  for (SDL_Color c : {missing, broken}) EXPECT_THAT(c, Rgb(230, 30, 200));
  const auto lines = TakeLogLines();
  for (const char* id : {"\"no_such_picture\"", "\"broken\""})
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](auto& l) { return l.find(id) != std::string::npos; }),
              1)
        << id;
}

TEST_F(SceneRendererTest, LabelsAreDrawnInTheirColourAtTheirPlaceAndAlignment) {
  ObjectRef left = CreateObject("left");
  left->localPosition = {0, 2, 0};
  left->label =
      Label{.text = "MMMM", .size = 0.6f, .color = {1, 1, 0, 1}, .align = Label::Align::Left};
  ObjectRef hidden = CreateObject("hidden");
  hidden->localPosition = {0, -2, 0};
  hidden->label = Label{.text = "MMMM", .size = 0.6f, .color = {1, 1, 0, 1}, .visible = false};
  renderer->Render();
  // Counts the nearly pure yellow pixels on one row; glyph edges blended with the blue fall short
  // of the limits.
  auto yellowIn = [&](int x0, int x1, int y) {
    int n = 0;
    for (int x = x0; x < x1; ++x) {
      const SDL_Color c = renderer->PixelAt(x, y);
      n += c.r > 200 && c.g > 200 && c.b < 60;
    }
    return n;
  };
  EXPECT_GT(yellowIn(640, 800, 360 - 144), 10);  // left-aligned: starts at the anchor
  EXPECT_EQ(yellowIn(480, 636, 360 - 144), 0);
  EXPECT_EQ(yellowIn(500, 800, 360 + 144), 0);
}

TEST_F(SceneRendererTest, ALabelWiderThanItsLimitIsDrawnSmallerToFit) {
  // 72 pixels a unit: the limit of 2 units is 144 pixels about the centre.
  ObjectRef wide = CreateObject("wide");
  wide->label = Label{.text = "WWWWWWWWWW", .size = 0.9f, .color = {1, 1, 0, 1}, .maxWidth = 2};
  renderer->Render();
  // The bounds start crossed, so right stays -1 when no yellow pixel is found.
  int left = 1280, right = -1;
  for (int y = 300; y < 420; ++y)
    for (int x = 0; x < 1280; ++x) {
      const SDL_Color c = renderer->PixelAt(x, y);
      if (c.r > 200 && c.g > 200 && c.b < 60) left = std::min(left, x), right = std::max(right, x);
    }
  ASSERT_GE(right, 0) << "the label is drawn";
  EXPECT_GE(left, 640 - 72);
  EXPECT_LE(right, 640 + 72);
  // Shrinking too far would also stay inside the limit, so the width must pass 100 of the 144
  // pixels.
  EXPECT_GT(right - left, 100) << "and as wide as its limit allows";
}

TEST_F(SceneRendererTest, AGameScreenOfAnotherAspectIsLetterboxed) {
  // The width limits the scale to 1, so the game is 720 high with bars of (1000 - 720) / 2 = 140
  // pixels: rows 0 to 139 and 860 to 999.
  renderer = std::make_unique<OffscreenRenderer>(1280, 1000, art.path().string());
  Box("", {1, 0, 0, 1}, {0, 0, 0}, {40, 40});  // covers the whole game screen
  EXPECT_THAT(At(640, 500), Rgb(255, 0, 0));
  EXPECT_THAT(At(640, 100), Rgb(0, 0, 0));  // bar
  EXPECT_THAT(At(640, 950), Rgb(0, 0, 0));
}

}  // namespace
}  // namespace sp
