// The tips' flags in the store.
#include "flow/first_steps.h"

#include "engine/engine.h"
#include "services/game_data.h"

namespace sp {
namespace {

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

std::string FirstSteps::Key(Tip tip) {
  return std::string(GameData::kTipSeenWord) + Name(tip);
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
  for (Tip tip : kTips) Prefs().SetInt(Key(tip), 0);
}

}  // namespace sp
