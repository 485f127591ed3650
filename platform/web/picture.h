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

// Empty when the bytes are no picture; `error` then says why.
std::optional<Picture> DecodePicture(const std::string& bytes, std::string* error = nullptr);

}  // namespace sp
