// SmoothStep: the ease of every press animation, pulse, page move and bubble.
#pragma once

namespace sp {

// c = t clamped to [0, 1]; s = 3c² - 2c³; from + (to - from) × s. Lands exactly
// on `from` at c = 0 and on `to` at c = 1.
float SmoothStep(float from, float to, float t);

}  // namespace sp
