// FirstSteps: which of the first-level tips a save has seen. The walk
// through the first order and the one-time tips on the first drink, coffee,
// candy and burned patty are each shown once per save; skipping marks them
// all seen, and the settings page can show them all again.
#pragma once

#include <array>
#include <string>

namespace sp {

class FirstSteps {
 public:
  enum class Tip { FirstOrder, Drink, Coffee, Candy, Burned };
  static constexpr std::array<Tip, 5> kTips{Tip::FirstOrder, Tip::Drink, Tip::Coffee, Tip::Candy,
                                            Tip::Burned};

  static const std::string& Key(Tip tip);  // "tipSeen_" + its name
  static bool Seen(Tip tip);
  static void MarkSeen(Tip tip);
  static void SkipAll();
  static void Replay();  // every tip unseen again
};

}  // namespace sp
