// Scrolls its object's picture vertically, `damper` texture units a second.
#pragma once

#include "engine/engine.h"

namespace sp {

class TextureScroller : public ComponentOf<TextureScroller> {
 public:
  static constexpr const char* kClassName = "TextureScroller";

  float offset = 0;
  float damper = 5;  // texture units per second

  void LateStep() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace sp
