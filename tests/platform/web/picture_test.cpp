// DecodePicture on PNG, JPEG and SVG bytes that the tests make themselves.
#include "platform/web/picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace sp {
namespace {

using ::testing::MatchesRegex;

using Rgba = std::array<uint8_t, 4>;

// Encodes a picture of the given pixels (rows top to bottom) as PNG or JPEG.
std::string Encode(int width, int height, const std::vector<Rgba>& pixels, bool jpeg) {
  // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which is the order of Rgba,
  // so pixels can be copied without conversion.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  EXPECT_NE(surface, nullptr) << SDL_GetError();
  if (surface == nullptr) return {};
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by pitch because SDL may pad them beyond width * 4 bytes.
    auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < width; ++x) {
      std::copy_n(pixels[y * width + x].data(), 4, row + x * 4);
    }
  }
  // The memory stream cannot grow: a picture that encodes to more than 65536 bytes would make the
  // save fail.
  std::string buffer(1 << 16, '\0');
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  // The 0 after the stream tells SDL_image to leave it open; its position is still needed below.
  int saved = jpeg ? IMG_SaveJPG_RW(surface, out, 0, 95) : IMG_SavePNG_RW(surface, out, 0);
  EXPECT_EQ(saved, 0) << IMG_GetError();
  // After the save the stream's position is the number of bytes written, so this cuts off the
  // unused rest. It has to come before the close.
  buffer.resize(static_cast<size_t>(SDL_RWtell(out)));
  SDL_RWclose(out);
  SDL_FreeSurface(surface);
  return buffer;
}

// Does no range check, so x and y must lie inside the picture. In one 32 pixels wide, (8, 8)
// starts at byte (8 * 32 + 8) * 4 = 1056.
Rgba PixelAt(const Picture& picture, int x, int y) {
  Rgba pixel;
  std::copy_n(picture.rgba.begin() + (y * picture.width + x) * 4, 4, pixel.begin());
  return pixel;
}

void ExpectNear(const Rgba& actual, const Rgba& expected, int tolerance) {
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_LE(std::abs(actual[i] - expected[i]), tolerance) << "channel " << i;
  }
}

TEST(DecodePicture, ReadsPngPixelsExactlyRowsTopToBottom) {
  // Two rows of three. The half clear and the fully clear pixel must keep their colours too, so a
  // decoder that multiplied colour by alpha would fail here.
  std::vector<Rgba> pixels = {{255, 0, 0, 255},  {0, 255, 0, 255},  {0, 0, 255, 255},
                              {10, 20, 30, 128}, {200, 100, 50, 0}, {255, 255, 255, 255}};
  std::string error;
  std::optional<Picture> picture = DecodePicture(Encode(3, 2, pixels, false), &error);
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(picture->width, 3);
  EXPECT_EQ(picture->height, 2);
  std::vector<uint8_t> expected;
  for (const Rgba& pixel : pixels) expected.insert(expected.end(), pixel.begin(), pixel.end());
  EXPECT_EQ(picture->rgba, expected);
}

TEST(DecodePicture, ReadsJpegColoursApproximately) {
  // Blocks of 16 x 16 pixels keep each colour whole through chroma subsampling.
  const Rgba red = {220, 30, 30, 255};
  const Rgba green = {30, 200, 60, 255};
  std::vector<Rgba> pixels;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 32; ++x) pixels.push_back(x < 16 ? red : green);
  }
  std::string error;
  std::optional<Picture> picture = DecodePicture(Encode(32, 16, pixels, true), &error);
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(picture->width, 32);
  EXPECT_EQ(picture->height, 16);
  ASSERT_EQ(picture->rgba.size(), 32u * 16 * 4);
  // The samples are the centres of the two blocks, 8 pixels away from the edge between them, where
  // JPEG may blend the colours.
  ExpectNear(PixelAt(*picture, 8, 8), red, 12);
  ExpectNear(PixelAt(*picture, 24, 8), green, 12);
}

// A picture larger than the place it is shown in is scaled down to it as it is decoded, each
// side on its own; the colours of its halves and its transparency stay.
TEST(DecodePicture, ScalesDownToTheFitEachSideOnItsOwn) {
  const Rgba red = {220, 30, 30, 255};
  const Rgba clear = {30, 30, 220, 0};
  std::vector<Rgba> pixels;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 256; ++x) pixels.push_back(x < 128 ? red : clear);
  // Each side becomes the smaller of its own size and the fit, and 0 leaves it alone. From 256 x
  // 64, a fit of {512, 16} gives 256 x 16, {0, 8} gives 256 x 8, and {300, 100} changes nothing.
  const struct {
    bool jpeg;
    PictureFit fit;
    int width, height;
  } cases[] = {{false, {32, 32}, 32, 32},
               {false, {512, 16}, 256, 16},
               {false, {0, 8}, 256, 8},
               {false, {300, 100}, 256, 64},
               {true, {32, 16}, 32, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fit.width) + " x " + std::to_string(c.fit.height) +
                 (c.jpeg ? " jpeg" : " png"));
    std::string error;
    const std::optional<Picture> picture =
        DecodePicture(Encode(256, 64, pixels, c.jpeg), &error, c.fit);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, c.width);
    EXPECT_EQ(picture->height, c.height);
    ASSERT_EQ(picture->rgba.size(), static_cast<size_t>(c.width * c.height * 4));
    // Samples lie an eighth of the width in from either side, well away from the middle where
    // scaling may mix the halves: x = 4 and 27 at width 32, 32 and 223 at width 256.
    ExpectNear(PixelAt(*picture, c.width / 8, c.height / 2), red, 16);
    const Rgba right = PixelAt(*picture, c.width - 1 - c.width / 8, c.height / 2);
    if (c.jpeg) {
      EXPECT_EQ(right[3], 255) << "a JPEG has no transparency";
    } else {
      EXPECT_EQ(right[3], 0);
    }
  }
}

TEST(DecodePicture, AClearPixelLendsNoColourToTheMeanItFallsIn) {
  // Colours are weighted by alpha, so the clear blue pixel counts for nothing and the red one's
  // 240, 20, 20 stays. A plain mean would give 120, 10, 135. Alpha itself is a plain mean: 255 / 2
  // = 127.5, rounded to 128.
  const std::vector<Rgba> pixels = {{240, 20, 20, 255}, {0, 0, 250, 0}};
  std::string error;
  const std::optional<Picture> picture = DecodePicture(Encode(2, 1, pixels, false), &error, {1, 1});
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(PixelAt(*picture, 0, 0), (Rgba{240, 20, 20, 128}));
}

TEST(DecodePicture, ReadsSvg) {
  std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='2'>"
      "<rect width='4' height='2' fill='#0000ff'/></svg>";
  std::string error;
  std::optional<Picture> picture = DecodePicture(svg, &error);
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(picture->width, 4);
  EXPECT_EQ(picture->height, 2);
  ExpectNear(PixelAt(*picture, 1, 1), {0, 0, 255, 255}, 0);
}

// The bytes come from a function, so they are made when the test runs and not while the table of
// cases is being set up.
struct BadBytes {
  const char* name;
  std::string (*make)();
  const char* error;  // regular expression for the whole error text
};
// Names the case in test listings, instead of its bytes.
void PrintTo(const BadBytes& c, std::ostream* os) {
  *os << c.name;
}

class DecodePictureBadBytesTest : public ::testing::TestWithParam<BadBytes> {};

TEST_P(DecodePictureBadBytesTest, GivesNothingAndSaysWhy) {
  std::string error;
  EXPECT_FALSE(DecodePicture(GetParam().make(), &error));
  // MatchesRegex must match the whole text, so words before or after the expected message fail the
  // test.
  EXPECT_THAT(error, MatchesRegex(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodePictureBadBytesTest,
    ::testing::Values(
        BadBytes{"Empty", [] { return std::string(); }, "no picture data"},
        BadBytes{"Text", [] { return std::string("<html>moved</html>"); },
                 "not a picture \\(.+\\)"},
        BadBytes{"TruncatedPng",
                 [] {
                   // The first half still begins with the PNG signature, so this covers data that
                   // looks right at the start and then breaks off.
                   std::string png = Encode(8, 8, std::vector<Rgba>(64, {1, 2, 3, 255}), false);
                   return png.substr(0, png.size() / 2);
                 },
                 "not a picture \\(.+\\)"}),
    [](const ::testing::TestParamInfo<BadBytes>& info) { return info.param.name; });

// The error argument may be left out; the failing call then has nowhere to put its reason and must
// still return nothing.
TEST(DecodePicture, WorksWithoutAnErrorText) {
  EXPECT_FALSE(DecodePicture("garbage"));
  EXPECT_TRUE(DecodePicture(Encode(1, 1, {{9, 9, 9, 255}}, false)));
}

}  // namespace
}  // namespace sp
