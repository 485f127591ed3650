// The simulated networks' banner strip and test cards.
#include "platform/sdl/ad_card_overlay.h"

#include <cmath>
#include <string>

#include "engine/runtime.h"
#include "platform/sdk/ad_screen.h"

namespace sp {
namespace {

// The overlay keeps no copy of the ad: each call asks AdScreen what is up, and its one piece of
// state is whether a card took the last press. Draw and Press share the same control rectangles
// and conditions, so what is seen and what can be hit stay together. Layout is in game screen
// pixels until Fill and Write map it through the letterbox.
constexpr float kBannerHeight = 56;  // game screen pixels
constexpr float kControl = 72;

}  // namespace

AdCardOverlay::Rect AdCardOverlay::CloseControl() {
  return {static_cast<float>(ScreenWidth()) - kControl - 24, 24, kControl, kControl};
}

// The 224 is the width of 200 plus a 24 pixel right margin; 104 less the height of 72 leaves 32
// below.
AdCardOverlay::Rect AdCardOverlay::SkipControl() {
  return {static_cast<float>(ScreenWidth()) - 224, static_cast<float>(ScreenHeight()) - 104, 200,
          kControl};
}

void AdCardOverlay::Draw(DrawList& out, TextCache& text, const Letterbox& box) {
  const float w = static_cast<float>(ScreenWidth()), h = static_cast<float>(ScreenHeight());
  if (AdScreen::BannerShown()) {
    Fill(out, box, {0, 0, w, kBannerHeight}, {40, 40, 48, 235});
    Write(out, text, box, "Test banner ad", {w / 2, kBannerHeight / 2}, 26);
  }
  const AdScreen::Card* card = AdScreen::Current();
  if (!card) return;
  const bool video = card->kind == AdScreen::Kind::Video;
  Fill(out, box, {0, 0, w, h}, {18, 20, 30, 245});
  Write(out, text, box,
        std::string(video ? "Test rewarded video" : "Test interstitial") + " · " + card->network,
        {w / 2, h / 2 - 40}, 48);
  if (video && AdScreen::SecondsLeft() > 0) {
    // Rounded up, so 2.1 seconds left reads 3 and the count never shows 0.
    Write(out, text, box, std::to_string(static_cast<int>(std::ceil(AdScreen::SecondsLeft()))),
          {w / 2, h / 2 + 60}, 64);
    const Rect skip = SkipControl();
    Fill(out, box, skip, {80, 80, 96, 255});
    Write(out, text, box, "Skip", {skip.x + skip.w / 2, skip.y + skip.h / 2}, 32);
  }
  if (AdScreen::CloseControlShown()) {
    const Rect close = CloseControl();
    Fill(out, box, close, {200, 60, 60, 255});
    Write(out, text, box, "X", {close.x + close.w / 2, close.y + close.h / 2}, 40);
  }
}

bool AdCardOverlay::Press(Vec2 game) {
  const AdScreen::Card* card = AdScreen::Current();
  if (!card) return false;
  // Set before the hit tests: a press that misses both controls, or closes the card, must still
  // have its release swallowed.
  pressTaken_ = true;
  if (AdScreen::CloseControlShown() && CloseControl().Contains(game))
    AdScreen::Close();
  else if (card->kind == AdScreen::Kind::Video && AdScreen::SecondsLeft() > 0 &&
           SkipControl().Contains(game))
    AdScreen::Skip();
  return true;
}

bool AdCardOverlay::Release() {
  const bool taken = pressTaken_;
  pressTaken_ = false;
  return taken;
}

void AdCardOverlay::Fill(DrawList& out, const Letterbox& box, Rect r, SDL_Color color) {
  // Only the corner takes the letterbox offset; width and height are just scaled.
  const Vec2 at = box.ToOutput({r.x, r.y});
  out.Fill({at.x, at.y, r.w * box.scale, r.h * box.scale}, color, SDL_BLENDMODE_BLEND);
}

void AdCardOverlay::Write(DrawList& out, TextCache& cache, const Letterbox& box,
                          const std::string& text, Vec2 center, int size) {
  // Asked for at output size, so text of 48 at scale 0.5 is made at 24 and copied unscaled.
  const TextPicture* picture =
      cache.Find(text, static_cast<int>(size * box.scale), Label::Align::Center);
  if (!picture) return;
  const Vec2 at = box.ToOutput(center);
  out.Copy(picture->texture, nullptr,
           {at.x - picture->width / 2.0f, at.y - picture->height / 2.0f,
            static_cast<float>(picture->width), static_cast<float>(picture->height)},
           {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
}

}  // namespace sp
