// BackButton: the generic back control of a secondary screen, and the
// device's back key there.
#pragma once

#include <string>

#include "engine/engine.h"

namespace sp {

class BackButton : public ComponentOf<BackButton> {
 public:
  static constexpr const char* kClassName = "BackButton";
  static constexpr const char* kControlName = "BackButton";

  std::string backTo;        // scene to load
  std::string menuClickSfx;  // clip id
  ObjectRef hitInfo;         // the last press's hit

  void Step() override;
  void Fields(FieldVisitor& v) override;

  Routine tapManager();
  void playSFX(const std::string& _sfx);
  void makeButtonBigger(ObjectRef _objectHit);
};

}  // namespace sp
