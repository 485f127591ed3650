// Label text rendered with SDL2_ttf (DejaVu Sans Bold), white, as textures of
// one SDL renderer; the drawer tints them. Like the pictures, a text is
// rendered once per size class, at the first size asked in that class, and
// kept within a byte budget while it is drawn.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/parts.h"
#include "platform/sdl/texture_cache.h"

namespace sp {

struct TextPicture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels
  int pixelSize = 0;          // the font size it was rendered at
};

class TextCache {
 public:
  // The bytes of text kept: a screen's texts and the last screens' while they
  // fit; more only while the texts in use need it.
  static constexpr size_t kDefaultBudget = size_t{1} << 20;

  explicit TextCache(SDL_Renderer* renderer, size_t budget = kDefaultBudget);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // `text` to be drawn at a font size of `pixelSize` (clamped to 4..400):
  // the rendering of its size class, whose own size is its pixelSize; lines
  // split at '\n' and aligned; null when no font could be opened or the text
  // is empty.
  const TextPicture* Find(const std::string& text, int pixelSize, Label::Align align);
  size_t size() const { return textures_.size(); }
  size_t TextureBytes() const { return textures_.bytes(); }
  uint64_t Renders() const { return renders_; }  // since start

  void NextFrame() { textures_.NextFrame(); }    // once a frame, before drawing
  void NextScreen() { textures_.NextScreen(); }  // the last screen's texts may go
  void DropAll() { textures_.Clear(); }

 private:
  using Key = std::tuple<std::string, int, Label::Align>;  // text, size class, alignment
  TTF_Font* FontOf(int pixelSize);

  SDL_Renderer* renderer_;
  bool ttfReady_ = false;
  std::string fontPath_;
  // One face for every size: each size opened apart held its own copy of the
  // font's tables.
  TTF_Font* font_ = nullptr;
  int fontSize_ = 0;
  TextureCache<Key, TextPicture> textures_;
  uint64_t renders_ = 0;
};

}  // namespace sp
