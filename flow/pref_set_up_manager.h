// First-run set-up: writes the preference defaults once per install.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace sp {

// Runs when its object is created. "FirstTime" > 0 means the defaults are
// already written; 0, absent or negative lets the set-up run again and
// overwrite every default it owns.
class PrefSetUpManager : public ComponentOf<PrefSetUpManager> {
 public:
  static constexpr const char* kClassName = "PrefSetUpManager";

  int64_t nextTime = 0;  // local wall-clock seconds taken by the last set-up

  void Created() override;
  void Fields(FieldVisitor& v) override;

  // The set-up itself; does nothing once "FirstTime" is above 0.
  void SetUpDefaults();
};

}  // namespace sp
