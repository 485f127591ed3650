// Fits the orthographic camera on its object to the play-field picture, so the
// whole field is always visible; spare screen space goes to the longer side.
#pragma once

#include "engine/engine.h"

namespace sp {

class CameraScript : public ComponentOf<CameraScript> {
 public:
  static constexpr const char* kClassName = "CameraScript";

  ObjectRef rink;  // the play-field picture (scene value)

  void Started() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace sp
