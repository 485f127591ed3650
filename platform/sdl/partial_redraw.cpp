// Comparing a frame with the last one and drawing the difference.
#include "platform/sdl/partial_redraw.h"

namespace sp {

DrawList& PartialRedraw::Begin(int width, int height) {
  lists_[1 - current_].Clear(width, height);
  return lists_[1 - current_];
}

const std::vector<SDL_Rect>& PartialRedraw::Finish(SDL_Renderer* renderer) {
  const DrawList& frame = lists_[1 - current_];
  drawn_ = whole_ ? std::vector<SDL_Rect>{frame.Output()} : frame.ChangedSince(lists_[current_]);
  current_ = 1 - current_;
  whole_ = false;
  frame.DrawWithin(renderer, drawn_);
  return drawn_;
}

}  // namespace sp
