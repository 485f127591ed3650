// DownloadedPicture: decodes a picture from the image server's bytes within
// fixed bounds. Only JPEG and PNG are taken; the size is read from the header
// first, so a picture over the bounds is refused before any pixel is made.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/web/picture.h"

namespace sp {

class DownloadedPicture {
 public:
  static constexpr int kMaxSide = 4096;                  // pixels, either side
  static constexpr size_t kMaxBytes = 16 * 1024 * 1024;  // of the body
  struct Size {
    int width = 0;
    int height = 0;
  };

  // The picture, scaled down to `fit` (see DecodePicture), or empty with `why`
  // set to one line.
  static std::optional<Picture> Decode(const std::string& bytes, std::string* why,
                                       PictureFit fit = {});
  // Width and height from a JPEG's frame header or a PNG's IHDR; empty for
  // anything else or a header cut short.
  static std::optional<Size> HeaderSize(std::string_view bytes);

 private:
  static std::optional<Size> JpegSize(std::string_view bytes);
  static std::optional<Size> PngSize(std::string_view bytes);
};

}  // namespace sp
