// Durations of the window's frames, kept as a histogram of 0.1 ms steps so
// that an hour of frames takes no more memory than a minute: percentiles
// and the longest, for the window's closing log line.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace sp {

class FrameTimes {
 public:
  static constexpr double kStep = 1e-4;  // seconds
  static constexpr int kSteps = 2000;    // longer ones count in the last step

  void Add(double seconds);
  uint64_t count() const { return count_; }
  double Percentile(double fraction) const;  // seconds, at the top of its step
  double Longest() const { return longest_; }
  // "p50 1.9 / p99 4.0 / max 12.3 ms"
  std::string Summary() const;

 private:
  std::array<uint64_t, kSteps> steps_{};
  uint64_t count_ = 0;
  double longest_ = 0;
};

}  // namespace sp
