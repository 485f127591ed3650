// Camera fit to the play field.
#include "flow/camera_script.h"

#include <cmath>

namespace sp {

// Sets the camera's half-height from the scaled size of the rink picture. Started makes the first
// fit, and Step compares the screen size with the recorded one each frame and refits when they
// differ.
void CameraScript::Started() {
  fit();
}

void CameraScript::Step() {
  if (ScreenWidth() != fittedWidth_ || ScreenHeight() != fittedHeight_) fit();
}

void CameraScript::fit() {
  // Recorded before the checks below, so a failed fit logs once per screen size instead of on
  // every frame.
  fittedWidth_ = ScreenWidth();
  fittedHeight_ = ScreenHeight();
  GameObject* field = rink.get();
  Camera* camera = gameObject().GetComponent<Camera>();
  const Vec3 scale = field ? field->WorldScale() : Vec3{};
  const float width = field && field->look ? std::abs(field->look->size.x * scale.x) : 0;
  const float height = field && field->look ? std::abs(field->look->size.y * scale.y) : 0;
  if (!camera || width <= 0 || height <= 0) {
    Log("CameraScript on \"" + gameObject().name +
        "\" needs a camera and a play-field picture with a size; view unchanged");
    return;
  }
  const float screenAspect = static_cast<float>(ScreenWidth()) / static_cast<float>(ScreenHeight());
  const float fieldAspect = width / height;
  // A 20 by 10 field on a square screen gives 2 / 1 * 10 / 2 = 10, half of a view 20 units high
  // and wide.
  camera->orthographicSize =
      screenAspect >= fieldAspect ? height / 2 : fieldAspect / screenAspect * height / 2;
}

void CameraScript::Fields(FieldVisitor& v) {
  v.Field("rink", rink);
}

}  // namespace sp
