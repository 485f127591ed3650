// ToastOverlay: short texts over the game in the window, one after another,
// each for its own time (about 2 s for a toast), centred near the bottom of
// the game screen so they never cover the kitchen's money, goal, clock and
// lives along the top.
#pragma once

#include <SDL.h>

#include <deque>
#include <string>

#include "platform/sdl/draw_list.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/text_cache.h"

namespace sp {

class ToastOverlay {
 public:
  static constexpr double kToastSeconds = 2;
  static constexpr double kBannerSeconds = 4;   // a notification shown in the game
  static constexpr float kTextHeight = 0.035f;  // of the game screen's height
  static constexpr float kBottomBand = 0.78f;   // toasts stay below this share of the height

  void Push(std::string text, double seconds = kToastSeconds);
  // The text on show at `now` (seconds of a steady clock), or null. A text's
  // time starts when it is first asked for, so a queued one gets all of it.
  const std::string* Showing(double now);

  // The toast's box on the game screen, in game screen pixels, for a text of
  // that size (pixels): centred, near the bottom, at most 90 % wide.
  static SDL_FRect Area(int gameWidth, int gameHeight, float textWidth, float textHeight);

  void Draw(DrawList& out, TextCache& text, const Letterbox& box, double now);

 private:
  struct Entry {
    std::string text;
    double seconds;
  };
  std::deque<Entry> queue_;  // the front one is on show once started
  double shownSince_ = -1;   // when the front one started; -1 not yet
};

}  // namespace sp
