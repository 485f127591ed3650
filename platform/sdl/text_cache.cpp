// Rendering label texts and keeping the recent ones.
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <filesystem>

#include "engine/runtime.h"
#include "platform/sdl/size_class.h"

namespace sp {
namespace {

// Turns label texts into white textures and keeps them, so a text drawn again costs only a lookup.
// Find looks under text, size class and alignment; on a miss FontOf sets the one shared face to
// the asked size, the text is rendered and uploaded, and the texture passes to the cache. A
// missing font or a failed rendering gives null and stores nothing, so callers must accept null.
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

TextCache::TextCache(SDL_Renderer* renderer, size_t budget)
    : renderer_(renderer), textures_(budget) {
  ttfReady_ = TTF_Init() == 0;
  // The first path that exists wins: the regular face serves only where the bold one is absent.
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
  // The renderer must still exist here, and the font is closed before TTF_Quit shuts its library
  // down.
  textures_.Clear();
  if (font_) TTF_CloseFont(font_);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::FontOf(int pixelSize) {
  if (!ttfReady_ || fontPath_.empty()) return nullptr;
  if (!font_) {
    font_ = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!font_) {
      fontPath_.clear();  // not tried again
      return nullptr;
    }
    fontSize_ = pixelSize;
  }
  if (fontSize_ != pixelSize && TTF_SetFontSize(font_, pixelSize) == 0) fontSize_ = pixelSize;
  // A failed resize leaves fontSize_ as it was and gives null, so no text is rendered at a size
  // other than the one asked.
  return fontSize_ == pixelSize ? font_ : nullptr;
}

const TextPicture* TextCache::Find(const std::string& text, int pixelSize, Label::Align align) {
  if (text.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 400);
  const bool multiline = text.find('\n') != std::string::npos;
  // Sizes 19 and 20 both fall in class 8, so the second reuses the first's picture. A single line
  // looks the same under every alignment, so it shares one entry.
  const Key key{text, SizeClassOf(static_cast<float>(pixelSize)),
                multiline ? align : Label::Align::Center};
  if (const TextPicture* kept = textures_.Find(key)) return kept;
  TTF_Font* font = FontOf(pixelSize);
  if (!font) return nullptr;
  const SDL_Color white{255, 255, 255, 255};
  TTF_SetFontWrappedAlign(font, WrapAlign(align));
  SDL_Surface* surface = multiline ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0)
                                   : TTF_RenderUTF8_Blended(font, text.c_str(), white);
  ++renders_;
  if (!surface) return nullptr;
  const size_t bytes = static_cast<size_t>(surface->w) * surface->h * 4;
  textures_.MakeRoom(bytes);  // texts past the budget on one screen are kept all the same
  const TextPicture picture{SDL_CreateTextureFromSurface(renderer_, surface), surface->w,
                            surface->h, pixelSize};
  SDL_FreeSurface(surface);
  if (!picture.texture) return nullptr;
  SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
  return textures_.Put(key, picture, bytes);
}

}  // namespace sp
