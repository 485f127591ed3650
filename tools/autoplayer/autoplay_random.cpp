// splitmix64, read as a double of 53 bits.
#include "tools/autoplayer/autoplay_random.h"

namespace sp {

double AutoplayRandom::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  // The shift leaves 53 bits, which a double holds exactly, so the largest result is 1 - 2^-53.
  return static_cast<double>((z ^ (z >> 31)) >> 11) / static_cast<double>(1ull << 53);
}

double AutoplayRandom::Between(double min, double max) {
  // An empty or reversed range costs no draw, leaving later numbers unshifted.
  return max <= min ? min : min + (max - min) * Next();
}

bool AutoplayRandom::Chance(double share) {
  return share > 0 && Next() < share;
}

}  // namespace sp
