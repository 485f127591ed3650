// Finding, rasterising and keeping the pictures.
#include "platform/sdl/art_library.h"

#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/runtime.h"
#include "platform/web/picture_store.h"

namespace sp {
namespace {

constexpr int kMaxHeight = 2048;                // pixels; larger looks are stretched
constexpr size_t kMaxBytes = size_t{32} << 20;  // textures kept before the least used go
constexpr uint64_t kIdleFrames = 300;           // about 6 s undrawn: the picture goes

// Heights come in steps of about 19% so that a press animation or a tween
// reuses a few rasterisations instead of making one per frame.
int BucketHeight(float needed) {
  const float h = std::clamp(needed, 8.0f, static_cast<float>(kMaxHeight));
  const float steps = std::ceil(4 * std::log2(h / 8) - 1e-4f);
  return std::min(kMaxHeight, static_cast<int>(std::ceil(8 * std::exp2(steps / 4))));
}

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

}  // namespace

ArtLibrary::ArtLibrary(SDL_Renderer* renderer, std::string folder)
    : renderer_(renderer), folder_(std::move(folder)) {}

ArtLibrary::~ArtLibrary() {
  for (auto& [key, entry] : pictures_) SDL_DestroyTexture(entry.picture.texture);
}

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
  if (id.starts_with(PictureStore::kIdPrefix)) return Downloaded(id);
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
  const int exact = std::clamp(static_cast<int>(std::lround(needed)), 8, kMaxHeight);
  int height = exact;
  if (!pictures_.count({file, exact}) && Rasterised(file)) {
    auto [asked, first] = asked_.try_emplace({file, exact}, frame_);
    const bool settled = !first && asked->second < frame_;
    if (settled) asked_.erase(asked);
    height = settled ? exact : BucketHeight(needed);
  }
  auto it = pictures_.find({file, height});
  if (it != pictures_.end()) {
    it->second.lastUse = ++uses_;
    it->second.lastFrame = frame_;
    return &it->second.picture;
  }
  const ArtTexture* made = Rasterise(file, source, height);
  if (!made) Report(id, "art: broken picture \"" + id + "\" (" + file + "): " + SDL_GetError());
  return made;
}

const ArtTexture* ArtLibrary::Rasterise(const std::string& file, const Source& source, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(source.text.data(), static_cast<int>(source.text.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, 0, height) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface || surface->w <= 0 || surface->h <= 0) {
    if (surface) SDL_FreeSurface(surface);
    sources_[file].text.clear();  // broken: never tried again
    return nullptr;
  }
  // The renderers' own pixel order: copies then need no conversion per pixel.
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* native = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!native) return nullptr;
    surface = native;
  }
  ArtTexture picture{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h,
                     Opaque(surface)};
  SDL_FreeSurface(surface);
  if (!picture.texture) return nullptr;
  SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
  bytes_ += static_cast<size_t>(picture.width) * picture.height * 4;
  auto& entry = pictures_[{file, height}];
  entry = {picture, ++uses_, frame_};
  Evict();
  return &pictures_[{file, height}].picture;
}

// A downloaded picture (promo pictures) from the picture store, made into a
// texture once at its own size; ids are never reused, so it never goes stale.
const ArtTexture* ArtLibrary::Downloaded(const std::string& id) {
  auto it = pictures_.find({id, 0});
  if (it != pictures_.end()) {
    it->second.lastUse = ++uses_;
    it->second.lastFrame = frame_;
    return &it->second.picture;
  }
  const std::optional<PictureStore::Pixels> pixels = PictureStore::Find(id);
  if (!pixels) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(pixels->rgba), pixels->width, pixels->height, 32, pixels->width * 4,
      SDL_PIXELFORMAT_RGBA32);
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  if (surface) SDL_FreeSurface(surface);
  if (!texture) {
    Report(id, "art: downloaded picture \"" + id + "\" not made: " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  bytes_ += static_cast<size_t>(pixels->width) * pixels->height * 4;
  pictures_[{id, 0}] = {ArtTexture{texture, pixels->width, pixels->height, false}, ++uses_, frame_};
  Evict();
  return &pictures_[{id, 0}].picture;
}

bool ArtLibrary::Rasterised(const std::string& file) const {
  auto it = pictures_.lower_bound({file, 0});
  return it != pictures_.end() && std::get<0>(it->first) == file;
}

// Every 64 frames: sizes asked once and never again are forgotten, and the
// pictures of a screen left behind (not drawn for kIdleFrames) let go, their
// memory handed back to the system.
void ArtLibrary::NextFrame() {
  if (++frame_ % 64 != 0) return;
  std::erase_if(asked_, [this](const auto& entry) { return entry.second + 2 < frame_; });
  const size_t before = pictures_.size();
  for (auto it = pictures_.begin(); it != pictures_.end();)
    it = it->second.lastFrame + kIdleFrames < frame_ ? Drop(it) : std::next(it);
  if (pictures_.size() < before) malloc_trim(0);
}

void ArtLibrary::DropAll() {
  for (auto it = pictures_.begin(); it != pictures_.end();) it = Drop(it);
  asked_.clear();
  malloc_trim(0);
}

// Drops the least recently used textures while over the budget, never the one
// just made.
void ArtLibrary::Evict() {
  while (bytes_ > kMaxBytes && pictures_.size() > 1)
    Drop(std::min_element(pictures_.begin(), pictures_.end(),
                          [](auto& a, auto& b) { return a.second.lastUse < b.second.lastUse; }));
}

ArtLibrary::PictureMap::iterator ArtLibrary::Drop(PictureMap::iterator it) {
  const ArtTexture& p = it->second.picture;
  bytes_ -= static_cast<size_t>(p.width) * p.height * 4;
  SDL_DestroyTexture(p.texture);
  return pictures_.erase(it);
}

}  // namespace sp
