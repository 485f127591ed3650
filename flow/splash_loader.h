// SplashLoader: the start-up scene's splash. Keeps the services root alive
// and, 4 s later, opens the menu or the privacy and sign-in page.
#pragma once

#include "engine/engine.h"

namespace sp {

class SplashLoader : public ComponentOf<SplashLoader> {
 public:
  static constexpr const char* kClassName = "SplashLoader";

  ObjectRef bg;                    // splash picture, stretched over the screen
  ObjectRef adsParents;            // services root, kept across scene loads
  float lowestAndroidVersion = 5;  // not read by the start-up

  void Started() override;
  void Fields(FieldVisitor& v) override;

  Routine LoadMenu();
};

}  // namespace sp
