// CoinsLabel: shows the services balance "Coins" on its object's label, as
// "Reward coins N", refreshed whenever the facade reports a currency change
// (JAdsBridge::UpdateCurrencyEvent). "Reward coins" tells it from the game's
// money ("PlayerMoney"), which the menu and the shop show as "Coins: ...".
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine.h"

namespace sp {

class CoinsLabel : public ComponentOf<CoinsLabel> {
 public:
  static constexpr const char* kClassName = "CoinsLabel";

  std::string prefix = "Reward coins ";

  // Each live label has one receiver on the facade's list, taken off when it goes.
  void Created() override;  // shows the balance
  void Destroyed() override;
  void Step() override;  // refreshes after a reported change
  void Fields(FieldVisitor& v) override;

  void Refresh();

 private:
  static void OnCurrencyChanged();
  static inline uint64_t changes_ = 0;  // currency changes reported this run
  uint64_t shownChanges_ = 0;
};

}  // namespace sp
