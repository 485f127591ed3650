// Rasterising pictures, here or on workers.
#include "platform/sdl/picture_maker.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

namespace sp {
namespace {

// Opaque inside the outer columns, over rows `top` to `bottom` (not included).
bool Opaque(SDL_Surface* s, int top, int bottom) {
  if (!s->format->Amask) return true;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  bool opaque = true;
  for (int y = top; y < bottom && opaque; ++y) {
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
// go to a texture as they are.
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

PictureMaker::PictureMaker(int workers)
    : formats_{SDL_AllocFormat(SDL_PIXELFORMAT_ABGR8888),
               SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888)} {
  for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
}

PictureMaker::~PictureMaker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  queued_.notify_all();
  for (std::thread& t : threads_) t.join();
  for (Done& d : done_)
    if (d.surface) SDL_FreeSurface(d.surface);
  for (SDL_PixelFormat* format : formats_) SDL_FreeFormat(format);
}

int PictureMaker::WorkersHere() {
#ifdef __EMSCRIPTEN__
  return 0;  // the browser build has no threads
#else
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, 2);
#endif
}

SDL_Surface* PictureMaker::Shown(Picture& pixels, int width, int height) {
  // Into the renderers' byte order in place (red and blue change places), so
  // that no converted copy stands beside it; scaled only if shown at another size.
  std::vector<uint8_t>& rgba = pixels.rgba;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) std::swap(rgba[i], rgba[i + 2]);
  SDL_Surface* decoded = SDL_CreateRGBSurfaceWithFormatFrom(
      rgba.data(), pixels.width, pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_BGRA32);
  if (!decoded) return nullptr;
  SDL_SetSurfaceBlendMode(decoded, SDL_BLENDMODE_NONE);  // copied as it is
  SDL_Surface* shown = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_BGRA32);
  const bool same = pixels.width == width && pixels.height == height;
  if (shown && (same ? SDL_BlitSurface(decoded, nullptr, shown, nullptr)
                     : SDL_SoftStretchLinear(decoded, nullptr, shown, nullptr)) != 0) {
    SDL_FreeSurface(shown);
    shown = nullptr;
  }
  SDL_FreeSurface(decoded);
  return shown;
}

PictureMaker::Done PictureMaker::Make(const Job& job) {
  Done done{job.id, nullptr, false};
  if (job.downloaded) {
    std::optional<Picture> pixels = DecodePicture(job.text, nullptr, job.fit);
    done.surface = pixels ? Shown(*pixels, job.width, job.height) : nullptr;
    return done;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(job.text.data(), static_cast<int>(job.text.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, job.width, job.height) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (surface && (surface->w <= 0 || surface->h <= 0)) {
    SDL_FreeSurface(surface);
    surface = nullptr;
  }
  if (!surface) return done;
  done.opaque = Opaque(surface, job.first ? 1 : 0, job.last ? surface->h - 1 : surface->h);
  done.surface = ToNativeOrder(surface);
  return done;
}

void PictureMaker::Submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    ++outstanding_;
    jobs_.push_back(std::move(job));
  }
  queued_.notify_one();
}

void PictureMaker::Take(std::vector<Done>& into, double seconds) {
  std::unique_lock lock(mutex_);
  if (seconds > 0)
    made_.wait_for(lock, std::chrono::duration<double>(seconds),
                   [this] { return !done_.empty() || outstanding_ == 0; });
  outstanding_ -= done_.size();
  into.insert(into.end(), done_.begin(), done_.end());
  done_.clear();
}

void PictureMaker::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    queued_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    Done done = Make(job);
    lock.lock();
    if (stopping_) {
      if (done.surface) SDL_FreeSurface(done.surface);
      return;
    }
    done_.push_back(done);
    made_.notify_all();
  }
}

}  // namespace sp
