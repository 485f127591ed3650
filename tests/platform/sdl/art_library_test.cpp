#include "platform/sdl/art_library.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <vector>

#include "engine/runtime.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/sdl/size_class.h"
#include "platform/web/picture_store.h"
#include "tests/platform/prefs/temp_folder.h"

namespace sp {
namespace {

class ArtLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitRuntime({.prefs = &prefs});  // for the log
    for (const char* name : {"wide", "a", "b", "c", "d"})
      std::ofstream(folder.File(std::string(name) + ".svg"))
          << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"90\" viewBox=\"0 0 "
             "160 90\"><rect width=\"160\" height=\"90\" fill=\"#336699\"/></svg>";
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    Make(ArtLibrary::kDefaultBudget);
  }
  void TearDown() override {
    art.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    CloseRuntime();
  }
  void Make(size_t budget) {
    art = std::make_unique<ArtLibrary>(renderer, folder.path().string(), budget);
  }
  // One frame drawing the picture at these heights.
  const ArtTexture* Frame(std::initializer_list<int> heights, const char* id = "wide") {
    art->NextFrame();
    const ArtTexture* p = nullptr;
    for (int h : heights) p = art->Find(id, 0, 0, h);
    return p;
  }
  static size_t Bytes(const ArtTexture* p) { return static_cast<size_t>(p->width) * p->height * 4; }

  MemoryPrefStore prefs;
  TempFolder folder;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<ArtLibrary> art;
};

TEST_F(ArtLibraryTest, APictureAppearsAtItsOwnSizeAndHoldsOneTexturePerSizeClass) {
  ASSERT_EQ(SizeClassOf(86), SizeClassOf(92));
  EXPECT_EQ(Frame({86})->height, 86);
  EXPECT_EQ(Frame({92})->height, 86) << "a size of the same class draws the class's texture";
  EXPECT_EQ(Frame({92})->height, 86) << "even once it holds";
  EXPECT_EQ(art->Rasterisations(), 1u);
}

TEST_F(ArtLibraryTest, ASizeThatHoldsInANewClassGetsItsOwnExactTexture) {
  Frame({90});
  EXPECT_EQ(Frame({140})->height, 90) << "a changed size is drawn from what there is";
  EXPECT_EQ(Frame({140})->height, 140) << "held for a second frame: made exactly";
  EXPECT_EQ(Frame({300})->height, 300) << "a smaller texture less than half as tall will not do";
  EXPECT_EQ(art->Rasterisations(), 3u);
}

// A pop-up growing from nothing to its size, then a press on it (up 10% and
// back) and a slow pulse: never two rasterisations in one size class, and
// far fewer than one per class crossed.
TEST_F(ArtLibraryTest, AnimationsRasteriseEachSizeClassAtMostOnce) {
  std::vector<int> heights;
  for (int h = 8; h < 400; h = h * 6 / 5 + 1) heights.push_back(h);
  for (int i = 0; i < 3; ++i) heights.push_back(400);
  for (int i = 0; i <= 10; ++i) heights.push_back(400 + 40 * std::min(i, 10 - i) / 5);
  for (int i = 0; i < 200; ++i) heights.push_back(400 + i % 40);
  std::set<int> classes;
  for (int h : heights) classes.insert(SizeClassOf(static_cast<float>(h)));
  for (int h : heights) Frame({h});
  EXPECT_NEAR(Frame({400})->height, 400, 1) << "made exactly where it held";
  EXPECT_LE(art->Rasterisations(), classes.size() / 2);
  EXPECT_LE(art->TextureBytes(), 6 * Bytes(Frame({400})));
}

TEST_F(ArtLibraryTest, AShrinkingPictureIsDrawnFromItsLargerTexture) {
  Frame({300});
  for (int h = 290; h > 8; h -= 10) EXPECT_EQ(Frame({h})->height, 300) << h;
  EXPECT_EQ(art->Rasterisations(), 1u);
}

// A pop-up that overshoots its size leaves a larger texture behind: once the
// size it settles at is made, that one goes at once, not when the budget
// needs room; one drawn at the larger size on the same frame stays.
TEST_F(ArtLibraryTest, TheLargerTextureAnOvershootLeftGoesOnceTheSettledSizeIsMade) {
  Frame({100});
  EXPECT_EQ(Frame({400})->height, 400) << "a smaller texture less than half as tall will not do";
  EXPECT_EQ(Frame({300})->height, 400) << "on the way back drawn from the larger one";
  EXPECT_EQ(Frame({300})->height, 300);
  EXPECT_EQ(art->TextureBytes(), Bytes(Frame({100})) + Bytes(Frame({300})));
  Frame({400, 300});
  EXPECT_EQ(Frame({400, 300})->height, 300);
  EXPECT_EQ(Frame({400})->height, 400) << "the larger one drawn beside it is kept";
  EXPECT_EQ(art->Rasterisations(), 4u);
}

// A large box of another shape growing evenly (a pop-up opening) is made at
// its own shape on the way, not at the picture's shape covering it: that is
// more pixels, and made again once the box holds.
TEST_F(ArtLibraryTest, ALargeBoxGrowingEvenlyIsMadeAtItsOwnShapeOnTheWay) {
  TakeLogLines();
  for (int width = 200; width < 1000; width = width * 11 / 10) {
    art->NextFrame();
    art->Find("wide", 0, width, width / 2);  // 2:1; the picture is 16:9
  }
  int plain = 0, shaped = 0, width = 0, height = 0;
  for (const std::string& line : TakeLogLines()) {
    if (std::sscanf(line.c_str(), "art: %*s made at %dx%d", &width, &height) != 2) continue;
    if (line.starts_with("art: wide.svg~")) {
      ++shaped;
      EXPECT_NEAR(width, 2 * height, 3) << line;
    } else {
      ++plain;
      // Covering a box under 256 pixels tall, too small to get its own shape.
      EXPECT_LT(height, 256 * 2 * 9 / 16) << line;
    }
  }
  EXPECT_GE(plain, 1);
  EXPECT_GE(shaped, 1);
}

TEST_F(ArtLibraryTest, APictureCoveringItsBoxIsOpaqueAtAnyHeight) {
  for (int height : {90, 101, 37}) {
    const ArtTexture* p = art->Find("wide", 0, 0, height);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->opaque) << height;  // the rounded-up edge column does not count
  }
}

// The budget lets the least recently drawn go, never what the screen drew
// on this frame or the one before: a screen that needs more than the budget
// keeps its pictures, and the log says so once.
TEST_F(ArtLibraryTest, TheBudgetLetsTheLeastRecentlyDrawnGoButKeepsWhatTheScreenDraws) {
  const size_t picture = 160 * 90 * 4;
  Make(picture * 5 / 2);
  art->NextFrame();
  for (const char* id : {"a", "b"}) art->Find(id, 0, 0, 90);
  EXPECT_EQ(art->TextureBytes(), 2 * picture);
  Frame({90}, "c");
  EXPECT_EQ(art->TextureBytes(), 3 * picture) << "a and b were drawn on the frame before";
  Frame({90}, "c");
  Frame({90}, "d");
  EXPECT_EQ(art->TextureBytes(), 2 * picture) << "a and b went for d";
  EXPECT_EQ(art->Rasterisations(), 4u);
  Frame({90}, "c");
  EXPECT_EQ(art->Rasterisations(), 4u) << "c is kept";
  const auto log = TakeLogLines();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) { return l.find("budget") != l.npos; }),
            1);
}

// A box of another shape than its picture, large enough for a stretched
// copy to cost a temporary surface on every frame, gets a texture of its
// own shape when it comes into view; a small one is drawn from the picture
// as it is.
TEST_F(ArtLibraryTest, ALargeBoxOfAnotherShapeGetsATextureOfItsShape) {
  art->NextFrame();
  const ArtTexture* shaped = art->Find("wide", 0, 900, 300);
  ASSERT_NE(shaped, nullptr);
  EXPECT_NEAR(shaped->width, 900, 2.5);
  EXPECT_NEAR(shaped->height, 300, 2.5);
  EXPECT_TRUE(shaped->opaque);
  art->NextFrame();
  const ArtTexture* small = art->Find("a", 0, 90, 30);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->height, 51) << "drawn from the picture at its own shape, covering the box";
}

// A picture of some detail, larger than a band at 1280 x 720 (3.5 MB,
// fourteen bands): its bands' edges cross the thin line and the circle.
constexpr const char* kDetailed =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"90\" "
    "viewBox=\"0 0 160 90\"><rect width=\"160\" height=\"90\" fill=\"#204060\"/>"
    "<circle cx=\"80\" cy=\"45\" r=\"40\" fill=\"#f0c040\"/>"
    "<rect x=\"10\" y=\"12.3\" width=\"140\" height=\"0.7\" fill=\"#ffffff\"/></svg>";

// A renderer drawing into a 1280 x 720 surface, for reading pictures back.
class Readback {
 public:
  Readback()
      : target_(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(target_)) {}
  ~Readback() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
  }
  SDL_Renderer* renderer() const { return renderer_; }
  // The pixels of `picture`, copied unblended to the top left corner.
  std::vector<Uint8> Pixels(const ArtTexture& picture) {
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
    const SDL_Rect rect{0, 0, picture.width, picture.height};
    SDL_RenderCopy(renderer_, picture.texture, nullptr, &rect);
    std::vector<Uint8> pixels;
    for (int y = 0; y < picture.height; ++y) {
      const auto* row = static_cast<const Uint8*>(target_->pixels) + y * target_->pitch;
      pixels.insert(pixels.end(), row, row + picture.width * 4);
    }
    return pixels;
  }
  const SDL_Surface& target() const { return *target_; }

 private:
  SDL_Surface* target_;
  SDL_Renderer* renderer_;
};

// Waits for every band out to the workers and takes it in.
void Finish(ArtLibrary& art) {
  while (art.Waiting()) art.Collect(1.0);
}

// A picture larger than a band is made band by band into its texture; the
// bands meet without a seam: the texture is the picture rasterised whole.
TEST_F(ArtLibraryTest, APictureMadeInBandsIsThePictureMadeWhole) {
  std::ofstream(folder.File("big.svg")) << kDetailed;
  const int height = 720;
  Readback readback;
  {
    ArtLibrary big(readback.renderer(), folder.path().string());
    big.NextFrame();
    const ArtTexture* made = big.Find("big", 0, 0, height);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->width, 1280);
    readback.Pixels(*made);
  }
  const std::string svg = kDetailed;
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* whole = IMG_LoadSizedSVG_RW(rw, 0, height);
  SDL_RWclose(rw);
  ASSERT_NE(whole, nullptr);
  SDL_Surface* expected = SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_ARGB8888, 0);
  const SDL_Surface& target = readback.target();
  int worst = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < 1280 * 4; ++x)
      worst = std::max(
          worst, std::abs(static_cast<const Uint8*>(target.pixels)[y * target.pitch + x] -
                          static_cast<const Uint8*>(expected->pixels)[y * expected->pitch + x]));
  EXPECT_LE(worst, 16) << "a band's edge may differ by a step of antialiasing, no more";
  SDL_FreeSurface(expected);
  SDL_FreeSurface(whole);
}

// Made on workers, a picture is missing from the frames until its bands are
// in, and is then the very picture the frame would have made itself, in
// bands or whole.
TEST_F(ArtLibraryTest, APictureMadeInTheBackgroundIsMissingUntilMadeThenAsMadeOnTheFrame) {
  std::ofstream(folder.File("big.svg")) << kDetailed;
  Readback readback;
  ArtLibrary onFrame(readback.renderer(), folder.path().string());
  ArtLibrary behind(readback.renderer(), folder.path().string());
  behind.MakeInBackground(2);
  for (const auto& [id, height] : {std::pair{"big", 720}, std::pair{"a", 90}}) {
    onFrame.NextFrame();
    const ArtTexture* expected = onFrame.Find(id, 0, 0, height);
    ASSERT_NE(expected, nullptr);
    behind.NextFrame();
    EXPECT_EQ(behind.Find(id, 0, 0, height), nullptr) << id;
    EXPECT_TRUE(behind.Missing());
    Finish(behind);
    behind.NextFrame();
    const ArtTexture* made = behind.Find(id, 0, 0, height);
    ASSERT_NE(made, nullptr) << id;
    EXPECT_FALSE(behind.Missing());
    EXPECT_EQ(made->width, expected->width);
    EXPECT_EQ(made->height, expected->height);
    EXPECT_EQ(made->opaque, expected->opaque);
    EXPECT_TRUE(readback.Pixels(*made) == readback.Pixels(*expected)) << id;
  }
  EXPECT_EQ(behind.Rasterisations(), 2u);
}

// While a picture's texture of a new size is made, one it has of another
// size stands in: the frame is not held for it.
TEST_F(ArtLibraryTest, InTheBackgroundAnotherSizeStandsInWhileTheExactOneIsMade) {
  art->MakeInBackground(1);
  EXPECT_EQ(Frame({90}), nullptr);
  Finish(*art);
  EXPECT_EQ(Frame({90})->height, 90);
  EXPECT_EQ(Frame({300})->height, 90) << "far too small to stand in on the frame, but made behind";
  EXPECT_FALSE(art->Missing());
  Finish(*art);
  EXPECT_EQ(Frame({300})->height, 300);
  EXPECT_EQ(art->Rasterisations(), 2u);
}

// A downloaded picture is held as it came and decoded when drawn, on the
// frame or beside the frames: its colours and clear parts come through, at
// the size it is held and scaled.
TEST_F(ArtLibraryTest, ADownloadedPictureIsDecodedWhenDrawnWithItsColours) {
  SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(made, nullptr, SDL_MapRGBA(made->format, 230, 40, 10, 255));
  const SDL_Rect clear{0, 0, 20, 20};
  SDL_FillRect(made, &clear, SDL_MapRGBA(made->format, 0, 0, 0, 0));
  std::string png(1 << 16, '\0');
  SDL_RWops* out = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
  ASSERT_EQ(IMG_SavePNG_RW(made, out, 0), 0);
  png.resize(static_cast<size_t>(SDL_RWtell(out)));
  SDL_RWclose(out);
  SDL_FreeSurface(made);
  const std::string id = PictureStore::Add(40, 20, png, std::vector<uint8_t>(40 * 20 * 4));
  ASSERT_FALSE(id.empty());
  Readback readback;
  for (int workers : {0, 2}) {  // on the frame, then beside the frames
    ArtLibrary drawer(readback.renderer(), folder.path().string());
    drawer.MakeInBackground(workers);
    for (const auto& [w, h] : {std::pair{40, 20}, std::pair{80, 40}}) {
      const int width = w, height = h;  // named apart: the lambda below takes them
      drawer.NextFrame();
      const ArtTexture* picture = drawer.Find(id, 0, width, height);
      if (workers > 0) {
        EXPECT_TRUE(picture ? picture->width != width : drawer.Missing()) << "not made yet";
        Finish(drawer);
        drawer.NextFrame();
        picture = drawer.Find(id, 0, width, height);
      }
      ASSERT_NE(picture, nullptr);
      ASSERT_EQ(picture->width, width);
      const std::vector<Uint8> pixels = readback.Pixels(*picture);
      const auto at = [&](int x, int y) {
        const Uint8* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return std::array<int, 4>{p[2], p[1], p[0], p[3]};  // ARGB8888 in memory: B, G, R, A
      };
      EXPECT_EQ(at(width * 3 / 4, height / 2), (std::array<int, 4>{230, 40, 10, 255}))
          << width << " " << workers;
      EXPECT_EQ(at(width / 8, height / 2)[3], 0) << width << " " << workers;
    }
  }
  PictureStore::Remove(id);
}

// A new output size drops every picture, those being made too: their bands
// still coming in are thrown away, and the picture is made again.
TEST_F(ArtLibraryTest, DroppingEverythingWhilePicturesAreMadeThrowsTheirBandsAway) {
  std::ofstream(folder.File("big.svg")) << kDetailed;
  art->MakeInBackground(2);
  EXPECT_EQ(Frame({720}, "big"), nullptr);
  art->DropAll();
  Finish(*art);
  EXPECT_EQ(art->TextureBytes(), 0u);
  EXPECT_EQ(Frame({720}, "big"), nullptr) << "made again";
  Finish(*art);
  const ArtTexture* made = Frame({720}, "big");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->height, 720);
}

}  // namespace
}  // namespace sp
