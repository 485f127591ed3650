// Floating money label.
#include "flow/text_mesh_controller.h"

namespace sp {

namespace {
constexpr float kGrowthPerFrame = 0.045f;  // x and y scale
constexpr float kRisePerFrame = 0.025f;    // while growing
constexpr float kFullWidth = 2;            // growth stops at this x scale
constexpr float kDriftPerFrame = 0.01f;
constexpr float kDriftSeconds = 2;  // game time
}  // namespace

void TextMeshController::Started() {
  startingSize = gameObject().localScale;
  StartRoutine(scaleUp());
}

void TextMeshController::Fields(FieldVisitor& v) {
  v.Field("startingSize", startingSize);
  v.Field("myText", myText);
}

// Growth and drift count frames, not seconds, so a paused game still shows the
// label rising; only the final two-second count waits for game time.
Routine TextMeshController::scaleUp() {
  if (gameObject().label) gameObject().label->text = myText;
  while (gameObject().localScale.x < kFullWidth) {
    gameObject().localScale.x += kGrowthPerFrame;
    gameObject().localScale.y += kGrowthPerFrame;
    gameObject().localPosition.y += kRisePerFrame;
    co_await NextFrame{};
  }
  float t = kDriftSeconds;
  while (true) {
    t -= DeltaTime();
    gameObject().localPosition.y += kDriftPerFrame;
    if (t <= 0) {
      Destroy(self());
      co_return;
    }
    co_await NextFrame{};
  }
}

ObjectRef TextMeshController::Show(const TemplateRef& labelTemplate, Vec3 position,
                                   const std::string& text) {
  if (!labelTemplate) {
    Log("no floating money label template; \"" + text + "\" not shown");
    return {};
  }
  ObjectRef label = Instantiate(*labelTemplate, position);
  if (auto* controller = label->GetComponent<TextMeshController>()) controller->myText = text;
  return label;
}

}  // namespace sp
