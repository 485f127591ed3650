// Toasts and in-game notification banners, drawn after the scene.
#include "platform/sdl/toast_overlay.h"

#include <algorithm>
#include <cmath>

namespace sp {
namespace {

// Queues short texts and draws the front one as a fading box. On each Draw, Showing drops expired
// entries and sets the start time that the fade is computed from, so it has to run first. Area
// then places the box in game pixels, which Draw scales to output pixels.
constexpr double kFadeSeconds = 0.25;
constexpr float kPadding = 0.6f;  // of the text height, around the text

}  // namespace

void ToastOverlay::Push(std::string text, double seconds) {
  // An empty text has no picture, yet would hold up the queue for its seconds.
  if (!text.empty()) queue_.push_back({std::move(text), seconds});
}

const std::string* ToastOverlay::Showing(double now) {
  while (!queue_.empty()) {
    if (shownSince_ < 0) shownSince_ = now;
    // With 2 s and 4 s texts started at 10, a call at 12.5 drops the first and shows the second
    // until 16.
    if (now < shownSince_ + queue_.front().seconds) return &queue_.front().text;
    // The next one starts where this one ended, so a late frame skips nothing.
    shownSince_ += queue_.front().seconds;
    queue_.pop_front();
  }
  // Without this reset, the next text pushed would count from an old start.
  shownSince_ = -1;
  return nullptr;
}

SDL_FRect ToastOverlay::Area(int gameWidth, int gameHeight, float textWidth, float textHeight) {
  const auto width = static_cast<float>(gameWidth), height = static_cast<float>(gameHeight);
  const float pad = kPadding * kTextHeight * height;
  const float w = std::min(textWidth + 2 * pad, 0.9f * width);
  // At height 720 the pad is 15.12 and h at most 143.28, putting the top at 561.6, exactly
  // kBottomBand.
  const float h = std::min(textHeight + pad, (1 - kBottomBand) * height - pad);
  const float bottom = height - pad;
  return {(width - w) / 2, bottom - h, w, h};
}

void ToastOverlay::Draw(DrawList& out, TextCache& text, const Letterbox& box, double now) {
  const std::string* shown = Showing(now);
  if (!shown) return;
  const int pixels = static_cast<int>(std::lround(kTextHeight * box.gameHeight * box.scale));
  const TextPicture* picture = text.Find(*shown, pixels, Label::Align::Center);
  if (!picture) return;
  const SDL_FRect game =
      Area(box.gameWidth, box.gameHeight, picture->width / box.scale, picture->height / box.scale);
  const SDL_FRect area{box.x + game.x * box.scale, box.y + game.y * box.scale, game.w * box.scale,
                       game.h * box.scale};
  // Fade in and out at the ends of the text's time.
  const double age = now - shownSince_, left = queue_.front().seconds - age;
  // At age 0.1 of 2 s this gives 0.4, so alpha 102.
  const double fade = std::clamp(std::min(age, left) / kFadeSeconds, 0.0, 1.0);
  const auto alpha = static_cast<Uint8>(std::lround(255 * fade));
  out.Fill(area, {20, 20, 28, static_cast<Uint8>(alpha * 0.85)}, SDL_BLENDMODE_BLEND);
  const float w = std::min(static_cast<float>(picture->width), area.w);
  const float h = std::min(static_cast<float>(picture->height), area.h);
  const SDL_FRect at{area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
  out.Copy(picture->texture, nullptr, at, {255, 255, 255, alpha}, SDL_BLENDMODE_BLEND);
}

}  // namespace sp
