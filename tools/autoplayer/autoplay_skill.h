// How well the autoplayer plays: the pace of its hands, how far ahead it
// looks and how often it slips.
#pragma once

#include <optional>
#include <string>

namespace sp {

struct AutoplaySkill {
  std::string name;
  int thinkFrames = 3;         // between two moves, at 50 frames a second
  int travelFrames = 10;       // a drag from pick-up to drop
  double wrongPieceShare = 0;  // of the plain pieces, taken from a wrong dispenser
  bool cooksAhead = true;      // a patty for the next burger while this one is built
  bool brewsAhead = true;      // coffee for every waiting customer, not only the next
  float candyPatience = 0.2f;  // share of a full bar under which a customer gets candy

  // "perfect" or "casual"; nothing for any other name.
  static std::optional<AutoplaySkill> Named(const std::string& name);
};

}  // namespace sp
