// Decoding downloaded pictures within bounds: sizes read from the header
// before any pixel is made.
#include "promo/downloaded_picture.h"

#include <gtest/gtest.h>

#include "tests/promo/promo_fixture.h"

namespace sp {
namespace {

using testing::EncodedPicture;
using testing::JpegClaiming;

// Starts from a real 8 x 8 PNG and overwrites the two size fields of its header: width in bytes 16
// to 19, height in 20 to 23. The pixel data and the header's checksum stay those of the small
// picture, so the result is good for testing what is read from the header, not for a full decode.
std::string PngClaiming(int width, int height) {
  std::string bytes = EncodedPicture(8, 8, false);
  for (int i = 0; i < 4; ++i) {
    // PNG stores sizes with the high byte first, hence shifts of 24, 16, 8 and 0. A width of 8000
    // is written as 00 00 1F 40.
    bytes[16 + i] = static_cast<char>((width >> (24 - 8 * i)) & 255);
    bytes[20 + i] = static_cast<char>((height >> (24 - 8 * i)) & 255);
  }
  return bytes;
}

TEST(DownloadedPicture, HeaderSizesOfJpegAndPng) {
  EXPECT_EQ(DownloadedPicture::HeaderSize(EncodedPicture(37, 11, true))->width, 37);
  EXPECT_EQ(DownloadedPicture::HeaderSize(EncodedPicture(37, 11, true))->height, 11);
  EXPECT_EQ(DownloadedPicture::HeaderSize(EncodedPicture(5, 300, false))->height, 300);
  EXPECT_FALSE(DownloadedPicture::HeaderSize("GIF89a...."));
  // These three bytes open a JPEG but no frame header follows, so the search for a size must end
  // at the last byte with no answer.
  EXPECT_FALSE(DownloadedPicture::HeaderSize(std::string("\xFF\xD8\xFF", 3)));
}

TEST(DownloadedPicture, OnePixelPictureDecodes) {
  std::string why;
  const auto picture = DownloadedPicture::Decode(EncodedPicture(1, 1, true), &why);
  ASSERT_TRUE(picture) << why;
  EXPECT_EQ(picture->width, 1);
  // One pixel takes four bytes, because the pixels are RGBA even when they come from a JPEG, which
  // has no alpha.
  EXPECT_EQ(picture->rgba.size(), 4u);
}

struct Refusal {
  const char* name;
  std::string bytes;
  std::string why;  // the start of the reason
};

class DownloadedPictureRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(DownloadedPictureRefuses, WithAReason) {
  std::string why;
  EXPECT_FALSE(DownloadedPicture::Decode(GetParam().bytes, &why));
  // Compares just the start, so a case may leave out the tail of a message. A reason shorter than
  // the expected text fails too.
  EXPECT_EQ(why.substr(0, GetParam().why.size()), GetParam().why);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadedPictureRefuses,
    ::testing::Values(
        // 8,000 pixels a side would be 256 MB of pixels: refused before decoding.
        Refusal{"HugeJpeg", JpegClaiming(8000, 8000),
                "refused: 8000 x 8000 pixels; sides of 1 to 4096 are taken"},
        Refusal{"HugePng", PngClaiming(8000, 8000), "refused: 8000 x 8000 pixels"},
        Refusal{"WideJpeg", JpegClaiming(4097, 1), "refused: 4097 x 1 pixels"},
        Refusal{"ZeroHeightJpeg", JpegClaiming(16, 0), "refused: 16 x 0 pixels"},
        Refusal{"OverSixteenMegabytes", std::string(16 * 1024 * 1024 + 1, 'x'),
                "refused: 16777217 bytes, over 16 MB"},
        Refusal{"Html", "<html>404</html>", "not a JPEG or PNG picture (16 bytes)"},
        Refusal{"Svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9000\"/>",
                "not a JPEG or PNG picture"},
        Refusal{"Empty", "", "not a JPEG or PNG picture (0 bytes)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DownloadedPicture, ATruncatedJpegDoesNotCrash) {
  const std::string whole = EncodedPicture(64, 48, true);
  // The cuts fall in the middle of the data, just before its end, and near the start.
  for (size_t keep : {whole.size() / 2, whole.size() - 3, size_t{200}, size_t{20}}) {
    SCOPED_TRACE(keep);
    std::string why;
    const auto picture = DownloadedPicture::Decode(whole.substr(0, keep), &why);
    // Either what arrived, at the header's size, or nothing with a reason.
    if (picture) {
      EXPECT_EQ(picture->width, 64);
      EXPECT_EQ(picture->rgba.size(), 64u * 48 * 4);
    } else {
      EXPECT_FALSE(why.empty());
    }
  }
}

}  // namespace
}  // namespace sp
