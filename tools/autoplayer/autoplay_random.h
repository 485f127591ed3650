// The autoplayer's own random numbers (splitmix64): the same sequence in
// every build, and apart from the game's generator, so the player's choices
// never shift the game's draws.
#pragma once

#include <cstdint>

namespace sp {

class AutoplayRandom {
 public:
  explicit AutoplayRandom(uint64_t seed) : state_(seed) {}

  double Next();                           // [0, 1)
  double Between(double min, double max);  // evenly in [min, max); min when they are equal
  bool Chance(double share);               // true with that probability; no draw for 0 or less

 private:
  uint64_t state_;
};

}  // namespace sp
