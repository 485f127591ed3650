// Pictures decoded from bytes (PNG, JPEG, SVG) into RGBA pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sp {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, rows top to bottom
};

// The largest size a picture is shown at, in pixels; 0 leaves that side as it is.
struct PictureFit {
  int width = 0;
  int height = 0;
};

// Empty when the bytes are no picture; `error` then says why. A picture wider
// or taller than `fit` is scaled down to it once, as it is decoded, each side
// on its own (a place draws its picture stretched to its own shape).
std::optional<Picture> DecodePicture(const std::string& bytes, std::string* error = nullptr,
                                     PictureFit fit = {});

}  // namespace sp
