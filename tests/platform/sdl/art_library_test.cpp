#include "platform/sdl/art_library.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/prefs/memory_pref_store.h"
#include "tests/platform/prefs/temp_folder.h"

namespace sp {
namespace {

class ArtLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(folder.File("wide.svg"))
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"90\" viewBox=\"0 0 "
           "160 90\"><rect width=\"160\" height=\"90\" fill=\"#336699\"/></svg>";
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    art = std::make_unique<ArtLibrary>(renderer, folder.path().string());
  }
  void TearDown() override {
    art.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // The picture's height when asked for `height` pixels on `frames` frames.
  int HeightAfter(int height, int frames) {
    const ArtTexture* p = nullptr;
    for (int i = 0; i < frames; ++i, art->NextFrame()) p = art->Find("wide", 0, 0, height);
    return p ? p->height : 0;
  }

  TempFolder folder;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<ArtLibrary> art;
};

TEST_F(ArtLibraryTest, TheFirstSizeAndASizeHeldForASecondFrameAreRasterisedExactly) {
  EXPECT_EQ(HeightAfter(90, 1), 90);
  const int changed = HeightAfter(101, 1);
  EXPECT_GE(changed, 101);
  EXPECT_NE(changed, 101) << "a changed size first takes a shared step";
  EXPECT_EQ(HeightAfter(101, 1), 101);
}

TEST_F(ArtLibraryTest, ASizeThatKeepsChangingSharesAFewRasterisations) {
  HeightAfter(90, 1);
  const size_t before = art->TextureBytes();
  for (int h = 100; h < 120; ++h) HeightAfter(h, 1);
  // Twenty heights in a row take two steps, 108 and 128 pixels high: less
  // than two pictures of the larger step, where one each would be twenty.
  const size_t largerStep = size_t{229} * 128 * 4;
  EXPECT_GT(art->TextureBytes() - before, largerStep);
  EXPECT_LT(art->TextureBytes() - before, 2 * largerStep);
}

TEST_F(ArtLibraryTest, APictureCoveringItsBoxIsOpaqueAtAnyHeight) {
  for (int height : {90, 101, 37}) {
    const ArtTexture* p = art->Find("wide", 0, 0, height);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->opaque) << height;  // the rounded-up edge column does not count
  }
}

TEST_F(ArtLibraryTest, APictureNotDrawnForSomeSecondsIsLetGo) {
  HeightAfter(90, 1);
  HeightAfter(60, 200);  // the 90-pixel picture idle for 4 s: kept
  const ArtTexture* kept = art->Find("wide", 0, 0, 90);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->height, 90);
  HeightAfter(60, 400);  // idle for 8 s: gone, and so is the 60-pixel step
  const ArtTexture* shown = art->Find("wide", 0, 0, 60);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(art->TextureBytes(), static_cast<size_t>(shown->width) * shown->height * 4);
}

}  // namespace
}  // namespace sp
