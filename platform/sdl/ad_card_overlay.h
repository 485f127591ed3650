// Draws what the simulated ad networks put on the screen — the banner strip
// at the top and the full-screen test card with its close control (after 3 s)
// or a video's countdown and skip control — above the game, and takes the
// pointer while a card shows.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/types.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/text_cache.h"

namespace sp {

class AdCardOverlay {
 public:
  // After the scene, before presenting.
  void Draw(DrawList& out, TextCache& text, const Letterbox& box);
  // A press at a game screen point: true when a card shows and takes it
  // (closing or skipping when it lands on that control).
  bool Press(Vec2 game);
  // The release of a press that a card took: true once, so the game does not
  // see a tap that began on the card.
  bool Release();

  // Drawing in game screen pixels, shared with the other simulated screens.
  struct Rect {
    float x, y, w, h;  // game screen pixels
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  };
  static void Fill(DrawList& out, const Letterbox& box, Rect r, SDL_Color color);
  static void Write(DrawList& out, TextCache& cache, const Letterbox& box, const std::string& text,
                    Vec2 center, int size);

 private:
  static Rect CloseControl();
  static Rect SkipControl();

  bool pressTaken_ = false;
};

}  // namespace sp
