// Draws each frame over the last one where only what changed is drawn
// again: the renderer's output must keep its pixels between frames (SDL's
// software renderer on a window surface or a surface does); anything that
// loses them asks for a whole frame with Invalidate.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/sdl/draw_list.h"

namespace sp {

class PartialRedraw {
 public:
  // This frame's list, cleared to an output of `width` x `height` pixels; a
  // list left without Finish is dropped by the next Begin.
  DrawList& Begin(int width, int height);
  // Draws what differs from the last frame (all of it after Invalidate) and
  // answers the areas drawn, to be presented; none when nothing changed.
  const std::vector<SDL_Rect>& Finish(SDL_Renderer* renderer);
  // The output no longer holds the last frame: the next is drawn whole.
  void Invalidate() { whole_ = true; }

 private:
  DrawList lists_[2];
  int current_ = 0;  // the last frame drawn
  bool whole_ = true;
  std::vector<SDL_Rect> drawn_;
};

}  // namespace sp
