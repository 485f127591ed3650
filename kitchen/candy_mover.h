// One carried candy: follows the pointer from its creation and, on release,
// goes to the last listed customer in reach, using up one from the jar's
// stock. It is removed on release, given or not.
#pragma once

#include "engine/engine.h"

namespace sp {

class CandyMover : public ComponentOf<CandyMover> {
 public:
  static constexpr const char* kClassName = "CandyMover";

  bool canGetDragged = true;  // still follows the pointer
  Vec3 _Pos;                  // last pointer point

  void Created() override;
  void Step() override;
  void Fields(FieldVisitor& v) override;

  void followInputPosition();
  void checkCorrectPlacement();
};

}  // namespace sp
