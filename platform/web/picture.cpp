// DecodePicture on SDL2_image; needs no window and no SDL video set-up.
#include "platform/web/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <utility>

namespace sp {
namespace {

// The JPEG and PNG loaders are set up once; empty when both are available.
const std::string& DecoderProblem() {
  static const std::string problem = [] {
    constexpr int kWanted = IMG_INIT_JPG | IMG_INIT_PNG;
    if ((IMG_Init(kWanted) & kWanted) == kWanted) return std::string();
    return "picture decoders not available (" + std::string(IMG_GetError()) + ")";
  }();
  return problem;
}

std::optional<Picture> Fail(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
  return std::nullopt;
}

Picture CopyPixels(const SDL_Surface& surface) {
  Picture picture{.width = surface.w, .height = surface.h};
  size_t rowBytes = static_cast<size_t>(surface.w) * 4;
  picture.rgba.resize(rowBytes * static_cast<size_t>(surface.h));
  const auto* pixels = static_cast<const uint8_t*>(surface.pixels);
  // Surface rows may be padded to `pitch` bytes.
  for (int y = 0; y < surface.h; ++y) {
    std::memcpy(picture.rgba.data() + rowBytes * static_cast<size_t>(y),
                pixels + static_cast<size_t>(surface.pitch) * static_cast<size_t>(y), rowBytes);
  }
  return picture;
}

}  // namespace

std::optional<Picture> DecodePicture(const std::string& bytes, std::string* error) {
  if (bytes.empty()) return Fail(error, "no picture data");
  if (bytes.size() > INT_MAX) return Fail(error, "picture data too large");
  if (!DecoderProblem().empty()) return Fail(error, DecoderProblem());
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = IMG_Load_RW(source, 1);
  if (loaded == nullptr) return Fail(error, "not a picture (" + std::string(IMG_GetError()) + ")");
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (converted == nullptr) {
    return Fail(error, "picture conversion failed (" + std::string(SDL_GetError()) + ")");
  }
  Picture picture = CopyPixels(*converted);
  SDL_FreeSurface(converted);
  return picture;
}

}  // namespace sp
