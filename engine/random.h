// A seeded generator (PCG32) whose sequence is the same in every build.
#pragma once

#include <cstdint>

namespace sp {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t Next();
  int Range(int min, int maxExclusive);  // min when the range is empty
  float Range(float min, float maxInclusive);
  float Value01();  // [0, 1], 24 bits

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace sp
