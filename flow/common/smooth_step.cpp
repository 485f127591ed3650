// SmoothStep on std::lerp, which is exact at both ends.
#include "flow/common/smooth_step.h"

#include <algorithm>
#include <cmath>

namespace sp {

float SmoothStep(float from, float to, float t) {
  const float c = std::clamp(t, 0.0f, 1.0f);
  const float s = c * c * (3 - 2 * c);
  return std::lerp(from, to, s);
}

}  // namespace sp
