// Counting frame durations and reading percentiles off the counts.
#include "platform/sdl/frame_times.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sp {

// Counts each frame in a fixed histogram, and finds percentiles by adding up the steps until
// enough frames are covered.
void FrameTimes::Add(double seconds) {
  const double s = std::max(0.0, seconds);
  ++steps_[std::min(kSteps - 1, static_cast<int>(s / kStep))];
  ++count_;
  longest_ = std::max(longest_, s);
}

double FrameTimes::Percentile(double fraction) const {
  if (count_ == 0) return 0;
  // Half of 5 frames is 2.5, so the third shortest is wanted.
  const auto rank = static_cast<uint64_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * count_));
  uint64_t seen = 0;
  for (int i = 0; i < kSteps; ++i) {
    seen += steps_[i];
    // Rank 0 would match an empty first step. One 4.25 ms frame reports 4.25, not its step's top
    // of 4.3.
    if (seen >= std::max<uint64_t>(1, rank)) return std::min(longest_, (i + 1) * kStep);
  }
  return longest_;
}

std::string FrameTimes::Summary() const {
  char text[96];
  std::snprintf(text, sizeof text, "p50 %.1f / p99 %.1f / max %.1f ms", Percentile(0.5) * 1000,
                Percentile(0.99) * 1000, Longest() * 1000);
  return text;
}

}  // namespace sp
