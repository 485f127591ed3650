// Finding, rasterising and keeping the pictures.
#include "platform/sdl/art_library.h"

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
#include "platform/web/picture.h"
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

// The root element's viewBox; false when the text has none.
bool RootViewBox(const std::string& svg, float& x, float& y, float& w, float& h) {
  const size_t open = svg.find("<svg");
  const size_t close = open == std::string::npos ? open : svg.find('>', open);
  const size_t at = svg.find("viewBox=\"", open);
  return close != std::string::npos && at != std::string::npos && at < close &&
         std::sscanf(svg.c_str() + at + 9, "%f %f %f %f", &x, &y, &w, &h) == 4 && w > 0 && h > 0;
}

// The SVG text with a root element drawing the viewBox (x y w h) at width x
// height, stretched to it.
std::string WithRoot(const std::string& svg, float width, float height, float x, float y, float w,
                     float h) {
  const size_t open = svg.find("<svg");
  const size_t close = svg.find('>', open);
  char root[320];
  std::snprintf(root, sizeof root,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.9g\" height=\"%.9g\" "
                "viewBox=\"%.9g %.9g %.9g %.9g\" preserveAspectRatio=\"none\">",
                width, height, x, y, w, h);
  return svg.substr(0, open) + root + svg.substr(close + 1);
}

// The SVG text cut to rows `top` to `top + rows` of the picture drawn `width`
// x `height`: rasterised as it says, it is that band, `width` x `rows` pixels.
std::string Band(const std::string& svg, int width, int height, int top, int rows) {
  float x, y, w, h;
  if (!RootViewBox(svg, x, y, w, h)) return svg;
  const float scale = height / h;  // pixels a unit, down
  return WithRoot(svg, static_cast<float>(width), static_cast<float>(rows), x, y + top / scale, w,
                  rows / scale);
}

// The SVG text stretched `wider` times as wide for the same height.
std::string Stretched(const std::string& svg, float wider) {
  float x, y, w, h;
  return RootViewBox(svg, x, y, w, h) ? WithRoot(svg, w * wider, h, x, y, w, h) : svg;
}

}  // namespace

ArtLibrary::ArtLibrary(SDL_Renderer* renderer, std::string folder, size_t budget)
    : renderer_(renderer), folder_(std::move(folder)), textures_(budget) {}

ArtLibrary::~ArtLibrary() {
  maker_.reset();  // its workers stop first
  DropAll();
}

void ArtLibrary::MakeInBackground(int workers) {
  maker_ = workers > 0 ? std::make_unique<PictureMaker>(workers) : nullptr;
}

void ArtLibrary::DropAll() {
  for (auto& [key, m] : making_)
    if (m.texture) SDL_DestroyTexture(m.texture);
  making_.clear();
  bands_.clear();  // what still comes back is thrown away
  makingBytes_ = 0;
  textures_.Clear();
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
  if (id.starts_with(PictureStore::kIdPrefix)) return Downloaded(id, pixelWidth, pixelHeight);
  std::string file = FileName(id, index);
  if (SourceOf(file).text.empty() && index != 0) {
    Report(file, "art: picture \"" + id + "\" has no look " + std::to_string(index) + " (" + file +
                     "); showing look 0");
    file = FileName(id, 0);
  }
  if (SourceOf(file).text.empty()) {
    Report(id, "art: missing picture \"" + id + "\" (" + file + ")");
    return nullptr;
  }
  if (SourceOf(file).aspect <= 0) {
    Report(id, "art: broken picture \"" + id + "\" (" + file + "): no viewBox");
    return nullptr;
  }
  file = ShapedFor(file, pixelWidth, pixelHeight);
  const Source& source = SourceOf(file);
  const float needed = std::max(static_cast<float>(pixelHeight), pixelWidth / source.aspect);
  const int asked = std::clamp(static_cast<int>(std::lround(needed)), 8, kMaxHeight);
  Key key;
  const int height = HeightToMake(file, asked, &key);
  if (height == 0) return textures_.Find(key);
  key = {file, SizeClassOf(static_cast<float>(height))};
  if (making_.contains(key)) return StandIn(key);
  // Room for the texture and what the rasteriser holds while it is made.
  const size_t bytes = static_cast<size_t>(std::lround(height * source.aspect) + 1) * height * 4;
  MakeRoom(makingBytes_ + bytes + std::min(bytes, kBandedAbove));
  const ArtTexture* made = Make(key, height);
  if (!made && !making_.contains(key)) {
    Report(id, "art: broken picture \"" + id + "\" (" + file + "): " + SDL_GetError());
  }
  return made;
}

// A large box of another shape than its picture gets the picture stretched
// to the box's shape (a source of its own, in steps of a quarter percent)
// when it comes into view, once its size holds for a second frame, and while
// its size changes if it has a texture of that shape or keeps its shape from
// one frame to the next: it is then copied pixel
// for pixel or scaled evenly, not stretched through a temporary surface of the
// box's size on every frame.
std::string ArtLibrary::ShapedFor(const std::string& file, int width, int height) {
  auto [it, fresh] = boxes_.try_emplace(file);
  Box& box = it->second;
  const bool shown = !fresh && box.frame + 1 >= frame_;  // on this frame or the last
  const long before = shown ? box.step : kNoStep;
  if (!shown || box.width != width || box.height != height)
    box = {width, height, frame_, frame_, !shown};
  box.frame = frame_;
  if (width < kShapedFrom || height < kShapedFrom) return file;
  const Source& source = sources_[file];
  const double ratio = width / (height * static_cast<double>(source.aspect));
  if (std::abs(std::log(ratio)) < std::log(kShapedAbove)) return file;
  long step = box.step = std::lround(std::log(ratio) / std::log(kShapeStep));
  const auto name = [&](long s) { return file + "~" + std::to_string(s); };
  if (frame_ == box.since && !box.appeared) {
    // On the move, rounding to whole pixels wavers between neighbouring
    // shapes: the nearest one it has a texture of will do.
    const auto has = [&](long s) {
      const std::string n = name(s);
      return textures_.FirstFrom(Key{n, kNoClass},
                                 [&](const Key& k) { return std::get<0>(k) == n; });
    };
    const long near[] = {step, step - 1, step + 1, step - 2, step + 2};
    const long* found = std::find_if(std::begin(near), std::end(near), has);
    // A box scaling evenly (a pop-up growing) keeps its shape: made at it,
    // not at the picture's shape covering the box and then again.
    if (found != std::end(near))
      step = *found;
    else if (std::abs(step - before) > 2)
      return file;
  }
  std::string shaped = name(step);
  if (!sources_.contains(shaped)) {
    const float wider = static_cast<float>(std::pow(kShapeStep, static_cast<double>(step)));
    sources_.emplace(shaped, Source{Stretched(source.text, wider), source.aspect * wider});
  }
  return shaped;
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
  textures_.NextFrame();  // what comes in now counts as drawn on the new frame
  Collect(0);
  missing_ = false;
  // Sizes not asked for a while are forgotten.
  if (++frame_ % 64 == 0) {
    std::erase_if(asked_, [this](auto& a) { return a.second + 2 < frame_; });
    std::erase_if(boxes_, [this](auto& b) { return b.second.frame + 2 < frame_; });
  }
}

// The SVG `file` rasterised `height` pixels high into a texture kept under
// `key`, a band of rows at a time for a large picture, so that the
// rasteriser's surface never holds a second copy of a whole screen's picture
// beside its texture (a band's edge may differ by a step of antialiasing).
// In the background only the first bands go out: the texture of another size
// that stands in meanwhile is the answer, if there is one.
const ArtTexture* ArtLibrary::Make(const Key& key, int height) {
  Source& source = sources_[std::get<0>(key)];
  const int width = static_cast<int>(std::ceil(height * source.aspect));
  const size_t bytes = static_cast<size_t>(width) * height * 4;
  ++rasterisations_;
  // A picture in one piece gets its texture at the size it comes out at.
  const bool whole = bytes <= kBandedAbove;
  SDL_Texture* texture = whole ? nullptr : NewTexture(width, height);
  if (!whole && !texture) return nullptr;
  const int bandRows =
      whole ? height : std::max(1, static_cast<int>(kBandBytes / (4 * static_cast<size_t>(width))));
  Unfinished& m = making_[key] = {.texture = texture,
                                  .width = width,
                                  .height = height,
                                  .bandRows = bandRows,
                                  .bytes = bytes,
                                  .started = SDL_GetPerformanceCounter()};
  makingBytes_ += bytes;
  if (maker_) {
    SubmitBands();
    return StandIn(key);
  }
  while (m.nextTop < m.height && !m.failed) Fill(PictureMaker::Make(NextBand(key, m)));
  return Finish(key);
}

// The texture of another size of the picture being made under `key`, the
// next larger first; null, and missing, when it has none.
const ArtTexture* ArtLibrary::StandIn(const Key& key) {
  const std::string& file = std::get<0>(key);
  const auto sameFile = [&](const Key& k) { return std::get<0>(k) == file; };
  const Key* other = textures_.FirstFrom(key, sameFile);
  if (!other) other = textures_.LastBefore(key, sameFile);
  if (other) return textures_.Find(*other);
  missing_ = true;
  return nullptr;
}

// The next band of `m` as a job; its row and picture noted in `bands_`.
PictureMaker::Job ArtLibrary::NextBand(const Key& key, Unfinished& m) {
  const std::string& text = sources_[std::get<0>(key)].text;
  const int top = m.nextTop, rows = std::min(m.bandRows, m.height - top);
  m.nextTop += rows;
  ++m.bandsOut;
  // A band's text says its own size; the whole picture is asked at its height.
  const bool whole = rows == m.height;
  PictureMaker::Job band{.id = nextJob_++,
                         .text = whole ? text : Band(text, m.width, m.height, top, rows),
                         .height = whole ? m.height : 0,
                         .first = top == 0,
                         .last = top + rows == m.height};
  bands_[band.id] = {key, top};
  return band;
}

// Hands bands of the pictures being made to the workers, keeping at most
// kBandsOut out.
void ArtLibrary::SubmitBands() {
  for (auto& [key, m] : making_)
    while (bands_.size() < kBandsOut && m.nextTop < m.height && !m.failed)
      maker_->Submit(NextBand(key, m));
}

// A band made: into its picture's texture; the picture kept once complete.
void ArtLibrary::Fill(const PictureMaker::Done& done) {
  const auto band = bands_.find(done.id);
  if (band == bands_.end()) {  // its picture was dropped meanwhile
    if (done.surface) SDL_FreeSurface(done.surface);
    return;
  }
  const auto [key, top] = band->second;
  bands_.erase(band);
  Unfinished& m = making_.at(key);
  --m.bandsOut;
  int rows = std::min(m.bandRows, m.height - top);
  if (done.surface && rows == m.height) {  // in one piece, at the size it came out at
    m.texture = NewTexture(done.surface->w, done.surface->h);
    m.width = done.surface->w;
    m.height = m.nextTop = rows = done.surface->h;
  }
  if (m.texture && done.surface && done.surface->w == m.width && done.surface->h == rows) {
    m.opaque = m.opaque && done.opaque;
    const SDL_Rect rect{0, top, m.width, rows};
    SDL_UpdateTexture(m.texture, &rect, done.surface->pixels, done.surface->pitch);
  } else {
    m.failed = true;
  }
  if (done.surface) SDL_FreeSurface(done.surface);
  if (maker_ && m.bandsOut == 0 && (m.failed || m.nextTop >= m.height)) Finish(key);
}

// The picture made under `key` kept, or, broken, never tried again.
const ArtTexture* ArtLibrary::Finish(const Key& key) {
  const auto it = making_.find(key);
  Unfinished m = it->second;
  making_.erase(it);
  makingBytes_ -= m.bytes;
  if (m.failed) {
    if (m.texture) SDL_DestroyTexture(m.texture);
    sources_[std::get<0>(key)].text.clear();
    if (maker_)
      Report(std::get<0>(key), "art: broken picture (" + std::get<0>(key) + "): it cannot be made");
    return nullptr;
  }
  const ArtTexture* made = Put(key, m.texture, m.width, m.height, m.opaque);
  DropLarger(key, made);
  char took[32];
  std::snprintf(took, sizeof took, "%.1f ms",
                (SDL_GetPerformanceCounter() - m.started) * 1000.0 / SDL_GetPerformanceFrequency());
  Log("art: " + std::get<0>(key) + " made at " + std::to_string(m.width) + "x" +
      std::to_string(m.height) + " in " + took + (maker_ ? " beside the frames, " : ", ") +
      std::to_string(textures_.bytes() >> 10) + " kB kept");
  return made;
}

// The textures of the picture kept under `key` larger than `made` that a
// size on the move left (a pop-up that overshot, a stand-in) go once it is
// in, unless drawn on this frame.
void ArtLibrary::DropLarger(const Key& key, const ArtTexture* made) {
  const std::string& file = std::get<0>(key);
  const std::string_view picture = std::string_view(file).substr(0, file.find('~'));
  const int64_t bytes = int64_t{made->width} * made->height;
  textures_.DropUnused([&](const Key& k, const ArtTexture& t) {
    const std::string& other = std::get<0>(k);
    return std::string_view(other).substr(0, other.find('~')) == picture &&
           int64_t{t.width} * t.height > bytes;
  });
}

void ArtLibrary::Collect(double seconds) {
  if (!maker_ || bands_.empty()) return;
  made_.clear();
  maker_->Take(made_, seconds);
  for (const PictureMaker::Done& done : made_) Fill(done);
  SubmitBands();
}

SDL_Texture* ArtLibrary::NewTexture(int width, int height) {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) return nullptr;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

const ArtTexture* ArtLibrary::Put(const Key& key, SDL_Texture* texture, int width, int height,
                                  bool opaque) {
  return textures_.Put(key, {texture, width, height, opaque},
                       static_cast<size_t>(width) * height * 4);
}

// A texture made from the bytes of `surface`, in the renderers' order
// whatever its format says (the caller frees it), kept under `key`.
const ArtTexture* ArtLibrary::Keep(const Key& key, SDL_Surface* surface, bool opaque) {
  SDL_Texture* texture = NewTexture(surface->w, surface->h);
  if (texture && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  return texture ? Put(key, texture, surface->w, surface->h, opaque) : nullptr;
}

// A downloaded picture (promo pictures) from the picture store, decoded and
// scaled once per size class to the first size it is drawn at in that class,
// so that it is copied unscaled; ids are never reused, so it never goes stale.
const ArtTexture* ArtLibrary::Downloaded(const std::string& id, int pixelWidth, int pixelHeight) {
  const int width = std::clamp(pixelWidth, 1, kMaxHeight);
  const int height = std::clamp(pixelHeight, 1, kMaxHeight);
  const Key key{id, SizeClassOf(static_cast<float>(height))};
  if (const ArtTexture* kept = textures_.Find(key)) return kept;
  const std::optional<PictureStore::Held> held = PictureStore::Find(id);
  if (!held || reported_.contains(id)) return nullptr;  // not downloaded, or broken
  if (making_.contains(key)) return StandIn(key);
  MakeRoom(makingBytes_ + 2 * static_cast<size_t>(width) * height * 4);
  // Decoded straight to the size shown where that is smaller than the size
  // held: no picture of the held size stands between.
  const PictureFit fit{std::min(width, held->width), std::min(height, held->height)};
  if (maker_ && held->bytes) {  // decoded beside the frames
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    making_[key] = {.width = width,
                    .height = height,
                    .bandRows = height,
                    .nextTop = height,
                    .bandsOut = 1,
                    .opaque = false,
                    .bytes = bytes,
                    .started = SDL_GetPerformanceCounter()};
    makingBytes_ += bytes;
    const uint64_t job = nextJob_++;
    bands_[job] = {key, 0};
    maker_->Submit({.id = job,
                    .text = *held->bytes,
                    .width = width,
                    .height = height,
                    .downloaded = true,
                    .fit = fit});
    return StandIn(key);
  }
  std::string error;
  std::optional<Picture> pixels = held->rgba ? Picture{held->width, held->height, *held->rgba}
                                             : DecodePicture(*held->bytes, &error, fit);
  SDL_Surface* shown = pixels ? PictureMaker::Shown(*pixels, width, height) : nullptr;
  const ArtTexture* made = shown ? Keep(key, shown, false) : nullptr;
  if (shown) SDL_FreeSurface(shown);
  if (!made)
    Report(id,
           "art: downloaded picture \"" + id + "\" not made: " + (pixels ? SDL_GetError() : error));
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
