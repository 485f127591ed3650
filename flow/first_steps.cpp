// The tips' flags in the store.
#include "flow/first_steps.h"

#include "engine/engine.h"
#include "services/game_data.h"

namespace sp {
namespace {

// Keeps one flag per tip in the preference store, where 1 means seen. Name gives the ending of
// each key, Key joins it to the common prefix, and the other methods reach the store through Key.
const char* Name(FirstSteps::Tip tip) {
  switch (tip) {
    case FirstSteps::Tip::FirstOrder:
      return "firstOrder";
    case FirstSteps::Tip::Drink:
      return "drink";
    case FirstSteps::Tip::Coffee:
      return "coffee";
    case FirstSteps::Tip::Candy:
      return "candy";
    case FirstSteps::Tip::Burned:
      break;
  }
  return "burned";
}

}  // namespace

// Made once: the guide reads the flags on every frame of a level.
const std::string& FirstSteps::Key(Tip tip) {
  // Indexed by the enum's value, so kTips must list each tip and its size must match the enum; a
  // tip left out would get an empty key.
  static const std::array<std::string, kTips.size()> keys = [] {
    std::array<std::string, kTips.size()> made;
    for (Tip t : kTips)
      made[static_cast<size_t>(t)] = std::string(GameData::kTipSeenWord) + Name(t);
    return made;
  }();
  return keys[static_cast<size_t>(tip)];
}

bool FirstSteps::Seen(Tip tip) {
  return Prefs().GetInt(Key(tip), 0) == 1;
}

void FirstSteps::MarkSeen(Tip tip) {
  if (!Seen(tip)) Prefs().SetInt(Key(tip), 1);
}

void FirstSteps::SkipAll() {
  for (Tip tip : kTips) MarkSeen(tip);
}

void FirstSteps::Replay() {
  // Writes 0 instead of removing the key; Seen treats both alike.
  for (Tip tip : kTips) Prefs().SetInt(Key(tip), 0);
}

}  // namespace sp
