// Software rendering onto a surface, and writing it out.
#include "platform/sdl/offscreen_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace sp {

// Draws the scene into a surface in memory, then reads that surface for PNG files and single
// pixels. Each member is made only if the one before it succeeded, so later calls test the pointer
// they need.
OffscreenRenderer::OffscreenRenderer(int width, int height, std::string artFolder) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                            SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_) scene_ = std::make_unique<SceneRenderer>(renderer_, std::move(artFolder));
}

OffscreenRenderer::~OffscreenRenderer() {
  scene_.reset();  // its textures belong to the renderer
  // The renderer draws into the surface, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::Render() {
  // A renderer without a scene cannot occur here, so this test covers both.
  if (!renderer_) return;
  scene_->Draw(Letterbox::Fit(surface_->w, surface_->h, ScreenWidth(), ScreenHeight()));
  // SDL may queue draw calls; SavePng and PixelAt read the surface directly and need them carried
  // out.
  SDL_RenderFlush(renderer_);
}

bool OffscreenRenderer::SavePng(const std::string& path, std::string* error) const {
  if (!surface_) {
    *error = "no surface to draw on";
    return false;
  }
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    *error = SDL_GetError();
    return false;
  }
  return true;
}

SDL_Color OffscreenRenderer::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  Uint32 pixel;
  // Rows are pitch bytes apart, which may exceed four times the width.
  std::memcpy(&pixel, static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4, 4);
  SDL_Color c;
  SDL_GetRGBA(pixel, surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

}  // namespace sp
