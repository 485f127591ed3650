// The floating money label: grows and rises for a few frames, drifts up for
// two seconds of game time, then removes itself.
#pragma once

#include <string>

#include "engine/engine.h"

namespace sp {

class TextMeshController : public ComponentOf<TextMeshController> {
 public:
  static constexpr const char* kClassName = "TextMeshController";

  Vec3 startingSize;   // the object's scale when it started
  std::string myText;  // set by the creator before the label starts

  void Started() override;
  void Fields(FieldVisitor& v) override;

  Routine scaleUp();

  // Makes a copy of `labelTemplate` at `position` showing `text`.
  static ObjectRef Show(const TemplateRef& labelTemplate, Vec3 position, const std::string& text);
};

}  // namespace sp
