// EndGameSummary: what the end panel says. A career win shows the money made
// against the goal, the prize paid, the time left and one to three stars (the
// level's best is kept); a failure says why (time up, out of lives) beside
// the money made. Without "End-Next", Retry and Menu close up in the middle.
#pragma once

#include <vector>

#include "engine/engine.h"

namespace sp {

class EndGameSummary : public ComponentOf<EndGameSummary> {
 public:
  static constexpr const char* kClassName = "EndGameSummary";

  ObjectRef summary;             // layout: the panel's two lines of text
  std::vector<ObjectRef> stars;  // layout: three star pictures, shown on a win
  ObjectRef restartButton;       // layout: "End-Restart"
  ObjectRef menuButton;          // layout: "End-Menu"
  float pairOffset = 1.5f;       // layout: x of Retry and Menu either side of the middle

  void Started() override;  // the panel's first showing
  void Fields(FieldVisitor& v) override;

 private:
  void showWin();
  void showFailure();
};

}  // namespace sp
