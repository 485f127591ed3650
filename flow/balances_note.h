// BalancesNote: the menu's one-time note that tells the game's money from
// the services layer's reward coins. Shown on the first menu of a save and
// marked seen at once, so it does not come back.
#pragma once

#include "engine/engine.h"

namespace sp {

class BalancesNote : public ComponentOf<BalancesNote> {
 public:
  static constexpr const char* kClassName = "BalancesNote";

  void Created() override;  // hides its object once seen; else marks it seen
};

}  // namespace sp
