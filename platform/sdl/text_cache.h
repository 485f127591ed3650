// Label text rendered with SDL2_ttf (DejaVu Sans Bold), white, as textures of
// one SDL renderer; the drawer tints them. A bounded cache keeps the texts
// recently drawn.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>

#include "engine/parts.h"

namespace sp {

struct TextPicture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels
};

class TextCache {
 public:
  static constexpr size_t kMaxEntries = 512;

  explicit TextCache(SDL_Renderer* renderer);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // `text` at a font size of `pixelSize` (clamped to 4..400), lines split at
  // '\n' and aligned; null when no font could be opened or the text is empty.
  const TextPicture* Find(const std::string& text, int pixelSize, Label::Align align);
  size_t size() const { return entries_.size(); }

 private:
  using Key = std::tuple<std::string, int, Label::Align>;
  struct Entry {
    TextPicture picture;
    std::list<Key>::iterator use;
  };
  TTF_Font* FontOf(int pixelSize);

  SDL_Renderer* renderer_;
  bool ttfReady_ = false;
  std::string fontPath_;
  std::map<int, TTF_Font*> fonts_;
  std::map<Key, Entry> entries_;
  std::list<Key> uses_;  // most recent first
};

}  // namespace sp
