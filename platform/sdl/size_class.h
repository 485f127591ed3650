// Size classes: pixel sizes grouped in steps of 12.5%, so that a picture or
// text whose size keeps changing (a press, a pulse, a tween) is made once per
// class and drawn scaled, not made again at every pixel size.
#pragma once

#include <algorithm>
#include <cmath>

namespace sp {

constexpr float kSizeClassStep = 1.125f;

// The class of a size in pixels; sizes below 8 pixels share class 0.
inline int SizeClassOf(float pixels) {
  const float p = std::max(pixels, 8.0f);
  return static_cast<int>(std::ceil(std::log(p / 8) / std::log(kSizeClassStep) - 1e-4f));
}

}  // namespace sp
