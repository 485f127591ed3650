// The scene drawn without a display: SDL's software renderer on a surface of
// the game screen's size. Shots in both backends and the tests use it.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/scene_renderer.h"

namespace sp {

class OffscreenRenderer {
 public:
  OffscreenRenderer(int width, int height, std::string artFolder = ArtLibrary::DefaultFolder());
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  bool Ready() const { return renderer_ != nullptr; }
  int width() const { return surface_ ? surface_->w : 0; }
  int height() const { return surface_ ? surface_->h : 0; }

  void Render();  // the current frame, letterboxed if the game screen's aspect differs
  // Writes the last rendered frame; false with `error` set when it cannot.
  bool SavePng(const std::string& path, std::string* error) const;
  SDL_Color PixelAt(int x, int y) const;  // of the last rendered frame
  SceneRenderer& scene() { return *scene_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
};

}  // namespace sp
