// Where the game's screen sits in a window of any size: the largest rectangle
// of the game's aspect that fits, centred, with bars on the other sides.
#pragma once

#include "engine/types.h"

namespace sp {

class Letterbox {
 public:
  // `output` is the drawable size in pixels; `game` the game screen's size.
  // Sizes below one pixel count as one, so nothing divides by zero.
  static Letterbox Fit(int outputWidth, int outputHeight, int gameWidth, int gameHeight);

  // A point in output pixels to game screen pixels; points on the bars are
  // clamped to the nearest edge of the game screen.
  Vec2 ToGame(Vec2 output) const;
  // A point in game screen pixels to output pixels.
  Vec2 ToOutput(Vec2 game) const;

  float x = 0, y = 0;           // top left of the game screen, output pixels
  float width = 1, height = 1;  // its size, output pixels
  float scale = 1;              // output pixels per game screen pixel
  int gameWidth = 1, gameHeight = 1;
};

}  // namespace sp
