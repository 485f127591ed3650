// PCG32 (XSH RR), with bounded integers by rejection so every build agrees.
#include "engine/random.h"

namespace sp {

// The reference seeding with the seed as initial state on stream 54.
void Random::Seed(uint64_t seed) {
  state_ = 0;
  inc_ = (54u << 1u) | 1u;
  Next();
  state_ += seed;
  Next();
}

uint32_t Random::Next() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
  const uint32_t threshold = (0u - span) % span;  // rejects the biased low values
  uint32_t r = Next();
  while (r < threshold) r = Next();
  return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

float Random::Value01() {
  return static_cast<float>(Next() >> 8) / 16777215.0f;
}

float Random::Range(float min, float maxInclusive) {
  return min + (maxInclusive - min) * Value01();
}

}  // namespace sp
