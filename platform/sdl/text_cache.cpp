// Rendering label texts and keeping the recent ones.
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <filesystem>

#include "engine/runtime.h"

namespace sp {
namespace {

constexpr const char* kFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

int WrapAlign(Label::Align align) {
  switch (align) {
    case Label::Align::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case Label::Align::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case Label::Align::Center:
      break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  ttfReady_ = TTF_Init() == 0;
  for (const char* path : kFonts) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
      fontPath_ = path;
      break;
    }
  }
  if (!ttfReady_ || fontPath_.empty())
    LogWarning("text: no DejaVu Sans font (install fonts-dejavu-core); labels are not drawn");
}

TextCache::~TextCache() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.picture.texture);
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::FontOf(int pixelSize) {
  if (!ttfReady_ || fontPath_.empty()) return nullptr;
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  fonts_[pixelSize] = font;  // a failed open is kept as null and not retried
  return font;
}

const TextPicture* TextCache::Find(const std::string& text, int pixelSize, Label::Align align) {
  if (text.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 400);
  const bool multiline = text.find('\n') != std::string::npos;
  Key key{text, pixelSize, multiline ? align : Label::Align::Center};
  if (auto it = entries_.find(key); it != entries_.end()) {
    uses_.splice(uses_.begin(), uses_, it->second.use);
    return &it->second.picture;
  }
  TTF_Font* font = FontOf(pixelSize);
  if (!font) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  TTF_SetFontWrappedAlign(font, WrapAlign(align));
  SDL_Surface* surface = multiline ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0)
                                   : TTF_RenderUTF8_Blended(font, text.c_str(), white);
  if (!surface) return nullptr;
  TextPicture picture{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!picture.texture) return nullptr;
  SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
  if (entries_.size() >= kMaxEntries) {
    auto last = entries_.find(uses_.back());
    SDL_DestroyTexture(last->second.picture.texture);
    entries_.erase(last);
    uses_.pop_back();
  }
  uses_.push_front(key);
  return &entries_.emplace(key, Entry{picture, uses_.begin()}).first->second.picture;
}

}  // namespace sp
