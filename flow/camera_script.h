// Fits the orthographic camera on its object to the play-field picture, so the
// whole field is always visible; spare screen space goes to the longer side.
// The fit is made when started and again whenever the screen changes shape.
#pragma once

#include "engine/engine.h"

namespace sp {

class CameraScript : public ComponentOf<CameraScript> {
 public:
  static constexpr const char* kClassName = "CameraScript";

  ObjectRef rink;  // the play-field picture (scene value)

  void Started() override;
  void Step() override;
  void Fields(FieldVisitor& v) override;

 private:
  void fit();
  int fittedWidth_ = 0, fittedHeight_ = 0;  // the screen of the last fit
};

}  // namespace sp
