// Finding, rasterising and keeping the pictures.
#include "platform/sdl/art_library.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/runtime.h"
#include "platform/sdl/size_class.h"
#include "platform/web/picture_store.h"

namespace sp {
namespace {

// Width over height from the viewBox every picture here has; 0 without one.
// (A text SDL_image cannot size is also one it leaks memory on.)
float AspectOf(const std::string& svg) {
  const size_t at = svg.find("viewBox=\"");
  float x, y, w, h;
  if (at != std::string::npos &&
      std::sscanf(svg.c_str() + at + 9, "%f %f %f %f", &x, &y, &w, &h) == 4 && w > 0 && h > 0)
    return w / h;
  return 0;
}

// Opaque inside the outer ring of pixels: the ring is where a size rounded up
// to whole pixels leaves an edge partly covered.
bool Opaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  bool opaque = true;
  for (int y = 1; y + 1 < s->h && opaque; ++y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 1; x + 1 < s->w; ++x) {
      Uint32 pixel;
      std::memcpy(&pixel, row + x * 4, 4);
      if ((pixel & s->format->Amask) != s->format->Amask) {
        opaque = false;
        break;
      }
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}

// Turns a rasterised picture into the renderers' own byte order, so that
// copies need no conversion per pixel. The rasteriser's order is turned in
// place (a converted copy would hold a second picture's worth of memory for
// a moment): the surface's format then no longer describes its bytes, which
// go to a texture as they are (ArtLibrary::Keep).
SDL_Surface* ToNativeOrder(SDL_Surface* surface) {
  if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  if (surface->format->format != SDL_PIXELFORMAT_ABGR8888) {
    SDL_Surface* native = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return native;
  }
  for (int y = 0; y < surface->h; ++y) {
    auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w; ++x) std::swap(row[x * 4], row[x * 4 + 2]);
  }
  return surface;
}

}  // namespace

ArtLibrary::ArtLibrary(SDL_Renderer* renderer, std::string folder, size_t budget)
    : renderer_(renderer), folder_(std::move(folder)), textures_(budget) {}

ArtLibrary::~ArtLibrary() = default;

std::string ArtLibrary::FileName(const std::string& id, int index) {
  return index == 0 ? id + ".svg" : id + "." + std::to_string(index) + ".svg";
}

std::string ArtLibrary::DefaultFolder() {
  if (const char* env = std::getenv("SANDPIPER_ART"); env && *env) return env;
  std::string base = ".";
  if (char* p = SDL_GetBasePath()) {
    base = p;
    SDL_free(p);
  }
  namespace fs = std::filesystem;
  for (const char* relative : {"../../art", "../share/sandpiper-bistro/art", "art"}) {
    const fs::path candidate = fs::path(base) / relative;
    std::error_code ec;
    if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
  }
  return "art";
}

const ArtLibrary::Source& ArtLibrary::SourceOf(const std::string& file) {
  auto it = sources_.find(file);
  if (it != sources_.end()) return it->second;
  Source source;
  std::ifstream in(folder_ + "/" + file, std::ios::binary);
  if (in) {
    std::ostringstream text;
    text << in.rdbuf();
    source.text = text.str();
    source.aspect = AspectOf(source.text);
  }
  return sources_.emplace(file, std::move(source)).first->second;
}

bool ArtLibrary::HasFile(const std::string& id, int index) {
  return !SourceOf(FileName(id, index)).text.empty();
}

void ArtLibrary::Report(const std::string& key, const std::string& line) {
  if (reported_.insert(key).second) LogWarning(line);
}

const ArtTexture* ArtLibrary::Find(const std::string& id, int index, int pixelWidth,
                                   int pixelHeight) {
  if (id.starts_with(PictureStore::kIdPrefix)) return Downloaded(id, pixelWidth, pixelHeight);
  std::string file = FileName(id, index);
  if (SourceOf(file).text.empty() && index != 0) {
    Report(file, "art: picture \"" + id + "\" has no look " + std::to_string(index) + " (" + file +
                     "); showing look 0");
    file = FileName(id, 0);
  }
  const Source& source = SourceOf(file);
  if (source.text.empty()) {
    Report(id, "art: missing picture \"" + id + "\" (" + file + ")");
    return nullptr;
  }
  if (source.aspect <= 0) {
    Report(id, "art: broken picture \"" + id + "\" (" + file + "): no viewBox");
    return nullptr;
  }
  const float needed = std::max(static_cast<float>(pixelHeight), pixelWidth / source.aspect);
  const int asked = std::clamp(static_cast<int>(std::lround(needed)), 8, kMaxHeight);
  Key key;
  const int height = HeightToMake(file, asked, &key);
  if (height == 0) return textures_.Find(key);
  key = {file, SizeClassOf(static_cast<float>(height))};
  // Room for the texture and, while it is made, the rasteriser's surface.
  MakeRoom(2 * static_cast<size_t>(std::lround(height * source.aspect) + 1) * height * 4);
  const Uint64 start = SDL_GetPerformanceCounter();
  SDL_Surface* surface = Rasterise(file, height);
  if (surface) {
    char took[32];
    std::snprintf(took, sizeof took, "%.1f ms",
                  (SDL_GetPerformanceCounter() - start) * 1000.0 / SDL_GetPerformanceFrequency());
    Log("art: " + file + " made at " + std::to_string(surface->w) + "x" +
        std::to_string(surface->h) + " in " + took + ", " +
        std::to_string(textures_.bytes() >> 10) + " kB kept");
  }
  const ArtTexture* made = surface ? Keep(key, surface, Opaque(surface)) : nullptr;
  if (surface) SDL_FreeSurface(surface);
  if (!made) Report(id, "art: broken picture \"" + id + "\" (" + file + "): " + SDL_GetError());
  return made;
}

int ArtLibrary::HeightToMake(const std::string& file, int height, Key* use) {
  *use = {file, SizeClassOf(static_cast<float>(height))};
  uint64_t& asked = asked_[{file, height}];
  const bool settled = asked + 1 == frame_;
  asked = frame_;
  if (textures_.Peek(*use)) return 0;
  const auto sameFile = [&](const Key& k) { return std::get<0>(k) == file; };
  // The first size a picture is asked at, and a size that held, are made exactly.
  if (settled || !textures_.FirstFrom(Key{file, kNoClass}, sameFile)) return height;
  // A size on the move is drawn from a texture the picture has: a larger one
  // scaled down, or a smaller one at least half as tall scaled up.
  if (const Key* larger = textures_.FirstFrom(*use, sameFile)) {
    *use = *larger;
    return 0;
  }
  if (const Key* smaller = textures_.LastBefore(*use, sameFile);
      smaller && 2 * textures_.Peek(*smaller)->height >= height) {
    *use = *smaller;
    return 0;
  }
  return height;
}

void ArtLibrary::NextFrame() {
  textures_.NextFrame();
  // Sizes not asked for a while are forgotten.
  if (++frame_ % 64 == 0) std::erase_if(asked_, [this](auto& a) { return a.second + 2 < frame_; });
}

SDL_Surface* ArtLibrary::Rasterise(const std::string& file, int height) {
  const std::string& text = sources_[file].text;
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, 0, height) : nullptr;
  if (rw) SDL_RWclose(rw);
  ++rasterisations_;
  if (surface && (surface->w <= 0 || surface->h <= 0)) {
    SDL_FreeSurface(surface);
    surface = nullptr;
  }
  if (surface) surface = ToNativeOrder(surface);
  if (!surface) sources_[file].text.clear();  // broken: never tried again
  return surface;
}

// A texture made from the bytes of `surface`, in the renderers' order
// whatever its format says (the caller frees it), kept under `key`.
const ArtTexture* ArtLibrary::Keep(const Key& key, SDL_Surface* surface, bool opaque) {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
  if (texture && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  if (!texture) return nullptr;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return textures_.Put(key, {texture, surface->w, surface->h, opaque},
                       static_cast<size_t>(surface->w) * surface->h * 4);
}

// A downloaded picture (promo pictures) from the picture store, scaled once
// per size class to the first size it is drawn at in that class, so that it
// is copied unscaled; ids are never reused, so it never goes stale.
const ArtTexture* ArtLibrary::Downloaded(const std::string& id, int pixelWidth, int pixelHeight) {
  const int width = std::clamp(pixelWidth, 1, kMaxHeight);
  const int height = std::clamp(pixelHeight, 1, kMaxHeight);
  const Key key{id, SizeClassOf(static_cast<float>(height))};
  if (const ArtTexture* kept = textures_.Find(key)) return kept;
  const std::optional<PictureStore::Pixels> pixels = PictureStore::Find(id);
  if (!pixels) return nullptr;
  MakeRoom(2 * static_cast<size_t>(width) * height * 4);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(pixels->rgba), pixels->width, pixels->height, 32, pixels->width * 4,
      SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* native =
      surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (surface) SDL_FreeSurface(surface);
  SDL_Surface* scaled =
      native ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
             : nullptr;
  if (scaled && SDL_SoftStretchLinear(native, nullptr, scaled, nullptr) != 0) {
    SDL_FreeSurface(scaled);
    scaled = nullptr;
  }
  if (native) SDL_FreeSurface(native);
  const ArtTexture* made = scaled ? Keep(key, scaled, false) : nullptr;
  if (scaled) SDL_FreeSurface(scaled);
  if (!made) Report(id, "art: downloaded picture \"" + id + "\" not made: " + SDL_GetError());
  return made;
}

// A screen whose pictures in use need more than the budget goes over it for
// as long as it does: logged once, for whoever sets the budget.
void ArtLibrary::MakeRoom(size_t bytes) {
  if (!textures_.MakeRoom(bytes) && !overBudgetLogged_) {
    overBudgetLogged_ = true;
    Log("art: the pictures in use need more than the budget of " +
        std::to_string(textures_.budget() >> 20) + " MB (" + ActiveSceneName() + ")");
  }
}

}  // namespace sp
