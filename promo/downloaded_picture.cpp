/*
 * Checks a downloaded picture before it is decoded. Decode tests the body size, then the sides
 * read from the header, and only then calls DecodePicture. A refusal returns empty and writes its
 * reason through `why`, which must therefore not be null.
 */
#include "promo/downloaded_picture.h"

#include <cstdint>

namespace sp {
namespace {

int Big16(std::string_view b, size_t at) {
  // The casts keep bytes of 0x80 and above from turning negative where char is signed. Bytes 01 40
  // give 320. The caller checks the range.
  return (static_cast<uint8_t>(b[at]) << 8) | static_cast<uint8_t>(b[at + 1]);
}

int64_t Big32(std::string_view b, size_t at) {
  return (static_cast<int64_t>(Big16(b, at)) << 16) | Big16(b, at + 2);
}

}  // namespace

std::optional<DownloadedPicture::Size> DownloadedPicture::PngSize(std::string_view b) {
  static constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
  // 24 bytes cover the signature (8), chunk length (4), chunk type (4), width (4) and height (4),
  // so the reads at 16 and 20 stay inside.
  if (b.size() < 24 || b.substr(0, 8) != kSignature || b.substr(12, 4) != "IHDR")
    return std::nullopt;
  const int64_t width = Big32(b, 16);
  const int64_t height = Big32(b, 20);
  // A side too large for int is reported as INT32_MAX, which Decode then refuses as over kMaxSide.
  if (width > INT32_MAX || height > INT32_MAX) return Size{INT32_MAX, INT32_MAX};
  return Size{static_cast<int>(width), static_cast<int>(height)};
}

// Walks the markers up to the first frame header (SOF0 to SOF15 but DHT,
// JPG and DAC); the scan or the end of the bytes before it gives none.
std::optional<DownloadedPicture::Size> DownloadedPicture::JpegSize(std::string_view b) {
  if (b.size() < 4 || static_cast<uint8_t>(b[0]) != 0xFF || static_cast<uint8_t>(b[1]) != 0xD8)
    return std::nullopt;
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (static_cast<uint8_t>(b[at]) != 0xFF) return std::nullopt;
    const auto marker = static_cast<uint8_t>(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return std::nullopt;
    const int length = Big16(b, at + 2);
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // Height sits at +5 and width at +7, two bytes each, so the last byte read is at +8.
      if (at + 9 > b.size()) return std::nullopt;
      return Size{Big16(b, at + 7), Big16(b, at + 5)};
    }
    if (length < 2) return std::nullopt;
    // The length counts its own two bytes but not the marker's: a length of 16 moves on by 18.
    at += 2 + static_cast<size_t>(length);
  }
  return std::nullopt;
}

std::optional<DownloadedPicture::Size> DownloadedPicture::HeaderSize(std::string_view bytes) {
  if (auto size = JpegSize(bytes)) return size;
  return PngSize(bytes);
}

std::optional<Picture> DownloadedPicture::Decode(const std::string& bytes, std::string* why,
                                                 PictureFit fit) {
  if (bytes.size() > kMaxBytes) {
    *why = "refused: " + std::to_string(bytes.size()) + " bytes, over 16 MB";
    return std::nullopt;
  }
  const std::optional<Size> size = HeaderSize(bytes);
  if (!size) {
    *why = "not a JPEG or PNG picture (" + std::to_string(bytes.size()) + " bytes)";
    return std::nullopt;
  }
  if (size->width <= 0 || size->height <= 0 || size->width > kMaxSide || size->height > kMaxSide) {
    *why = "refused: " + std::to_string(size->width) + " x " + std::to_string(size->height) +
           " pixels; sides of 1 to 4096 are taken";
    return std::nullopt;
  }
  std::string error;
  std::optional<Picture> picture = DecodePicture(bytes, &error, fit);
  if (!picture) *why = error;
  return picture;
}

}  // namespace sp
