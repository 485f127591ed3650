// Scrolling texture.
#include "flow/texture_scroller.h"

namespace sp {

// Adds damper times the frame time to a running offset: at damper 5, 0.02 s adds 0.1.
void TextureScroller::LateStep() {
  offset += damper * DeltaTime();
  if (gameObject().look) gameObject().look->textureOffset = {0, offset};
}

void TextureScroller::Fields(FieldVisitor& v) {
  v.Field("offset", offset);
  v.Field("damper", damper);
}

}  // namespace sp
