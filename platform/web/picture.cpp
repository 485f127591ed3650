// DecodePicture on SDL2_image; needs no window and no SDL video set-up.
#include "platform/web/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstdint>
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

// The decoded surface as 3 or 4 bytes a pixel in R, G, B(, A) order: JPEG gives the first and
// PNG mostly the second, anything else is converted to the second. A big JPEG is read without
// a converted copy of it.
SDL_Surface* AsBytes(SDL_Surface* loaded) {
  const Uint32 format = loaded->format->format;
  if (format == SDL_PIXELFORMAT_RGB24 || format == SDL_PIXELFORMAT_RGBA32) return loaded;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return converted;
}

const uint8_t* Row(const SDL_Surface& surface, int y) {
  // Rows may be padded to `pitch` bytes.
  return static_cast<const uint8_t*>(surface.pixels) +
         static_cast<size_t>(surface.pitch) * static_cast<size_t>(y);
}

// The surface's pixels as RGBA, as they are.
std::vector<uint8_t> Copied(const SDL_Surface& surface) {
  const int channels = surface.format->BytesPerPixel;
  std::vector<uint8_t> rgba(static_cast<size_t>(surface.w) * static_cast<size_t>(surface.h) * 4);
  uint8_t* to = rgba.data();
  for (int y = 0; y < surface.h; ++y) {
    const uint8_t* from = Row(surface, y);
    for (int x = 0; x < surface.w; ++x, from += channels, to += 4) {
      std::memcpy(to, from, 3);
      to[3] = channels == 4 ? from[3] : 255;
    }
  }
  return rgba;
}

// The surface's pixels as RGBA at `width` x `height`, no larger than it: each pixel is the mean
// of the source pixels that fall in it, every source pixel counted once, colours weighed by
// their alpha so a clear pixel lends none.
std::vector<uint8_t> Shrunk(const SDL_Surface& surface, int width, int height) {
  const int channels = surface.format->BytesPerPixel;
  std::vector<int> columns(static_cast<size_t>(width) + 1);  // the first source column of each
  for (int x = 0; x <= width; ++x)
    columns[static_cast<size_t>(x)] = static_cast<int>(int64_t{x} * surface.w / width);
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  std::vector<uint64_t> sums(static_cast<size_t>(width) * 4);  // colours times alpha, alpha
  for (int y = 0; y < height; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    const int top = static_cast<int>(int64_t{y} * surface.h / height);
    const int bottom = static_cast<int>(int64_t{y + 1} * surface.h / height);
    for (int row = top; row < bottom; ++row) {
      const uint8_t* from = Row(surface, row);
      for (int x = 0; x < width; ++x) {
        uint64_t* sum = &sums[static_cast<size_t>(x) * 4];
        for (int column = columns[x]; column < columns[x + 1]; ++column, from += channels) {
          const uint64_t alpha = channels == 4 ? from[3] : 255;
          for (int c = 0; c < 3; ++c) sum[c] += from[c] * alpha;
          sum[3] += alpha;
        }
      }
    }
    for (int x = 0; x < width; ++x) {
      const uint64_t* sum = &sums[static_cast<size_t>(x) * 4];
      const auto count =
          static_cast<uint64_t>(bottom - top) * static_cast<uint64_t>(columns[x + 1] - columns[x]);
      uint8_t* to = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4];
      for (int c = 0; c < 3; ++c)
        to[c] = static_cast<uint8_t>(sum[3] ? (sum[c] + sum[3] / 2) / sum[3] : 0);
      to[3] = static_cast<uint8_t>((sum[3] + count / 2) / count);
    }
  }
  return rgba;
}

}  // namespace

std::optional<Picture> DecodePicture(const std::string& bytes, std::string* error, PictureFit fit) {
  if (bytes.empty()) return Fail(error, "no picture data");
  if (bytes.size() > INT_MAX) return Fail(error, "picture data too large");
  if (!DecoderProblem().empty()) return Fail(error, DecoderProblem());
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = IMG_Load_RW(source, 1);
  if (loaded == nullptr) return Fail(error, "not a picture (" + std::string(IMG_GetError()) + ")");
  SDL_Surface* surface = AsBytes(loaded);
  if (surface == nullptr) {
    return Fail(error, "picture conversion failed (" + std::string(SDL_GetError()) + ")");
  }
  Picture picture{.width = fit.width > 0 ? std::min(surface->w, fit.width) : surface->w,
                  .height = fit.height > 0 ? std::min(surface->h, fit.height) : surface->h};
  picture.rgba = picture.width == surface->w && picture.height == surface->h
                     ? Copied(*surface)
                     : Shrunk(*surface, picture.width, picture.height);
  SDL_FreeSurface(surface);
  return picture;
}

}  // namespace sp
