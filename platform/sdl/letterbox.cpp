// Letterbox fitting and the point mapping through it.
#include "platform/sdl/letterbox.h"

#include <algorithm>

namespace sp {

// Fits the game screen into the output with a single scale, then converts points both ways with
// that scale and the box's corner.
Letterbox Letterbox::Fit(int outputWidth, int outputHeight, int gameWidth, int gameHeight) {
  Letterbox box;
  box.gameWidth = std::max(1, gameWidth);
  box.gameHeight = std::max(1, gameHeight);
  const float ow = static_cast<float>(std::max(1, outputWidth));
  const float oh = static_cast<float>(std::max(1, outputHeight));
  // The tighter axis decides: 800x400 in 1000x1000 gives 1.25, not 2.5, so the box is 1000x500
  // with y at 250.
  box.scale = std::min(ow / box.gameWidth, oh / box.gameHeight);
  box.width = box.gameWidth * box.scale;
  box.height = box.gameHeight * box.scale;
  box.x = (ow - box.width) / 2;
  box.y = (oh - box.height) / 2;
  return box;
}

Vec2 Letterbox::ToGame(Vec2 output) const {
  // In that box, output y 100 gives -120, which clamps to 0.
  const float gx = (output.x - x) / scale, gy = (output.y - y) / scale;
  return {std::clamp(gx, 0.0f, static_cast<float>(gameWidth)),
          std::clamp(gy, 0.0f, static_cast<float>(gameHeight))};
}

Vec2 Letterbox::ToOutput(Vec2 game) const {
  return {x + game.x * scale, y + game.y * scale};
}

}  // namespace sp
