/*
 * Turns a filled texture slot into a sprite, puts a sprite on an image, and works out how many
 * screen pixels a set of images covers. That last result is what a slot takes as its fit size.
 */
#include "promo/sprite.h"

#include "promo/texture_slot.h"

#include <algorithm>
#include <cmath>

namespace sp {

std::optional<Sprite> Sprite::FromSlot(ObjectRef slot) {
  const TextureSlot* holder = slot ? slot->GetComponent<TextureSlot>() : nullptr;
  if (!holder || !holder->HasTexture()) return std::nullopt;
  return Sprite{.texture = holder->texture, .width = holder->width, .height = holder->height};
}

void Sprite::Show(ObjectRef image, const std::optional<Sprite>& sprite) {
  if (!image) return;
  if (!image->look) image->look = Look{};
  image->look->picture = sprite ? sprite->texture : "";
  image->look->visible = sprite.has_value();
}

namespace {

// Screen pixels a world unit takes through the camera that shows `layer`.
float PixelsPerUnit(int layer) {
  // The main camera's size serves when no camera shows the layer; if several do, the last one
  // visited wins.
  float orthographicSize = MainCameraView().orthographicSize;
  for (ObjectRef o : AllObjects())
    if (const Camera* camera = o->GetComponent<Camera>(); camera && camera->layer == layer)
      orthographicSize = camera->orthographicSize;
  // The orthographic size is half the visible height: a 720-pixel screen at size 5 gives 720 / 10
  // = 72 pixels per unit.
  return static_cast<float>(ScreenHeight()) / (2 * orthographicSize);
}

int Pixels(float worldUnits, float pixelsPerUnit) {
  // A mirrored object has a negative scale, hence the absolute value.
  return static_cast<int>(std::lround(std::abs(worldUnits) * pixelsPerUnit));
}

}  // namespace

PictureFit Sprite::Fit(const std::vector<ObjectRef>& images) {
  PictureFit fit;
  for (ObjectRef image : images) {
    if (!image || !image->look) continue;
    const Vec3 scale = image->WorldScale();
    const float ppu = PixelsPerUnit(image->layer);
    // Width and height grow separately: images of 300x100 and 100x200 give 300x200, which matches
    // neither.
    fit.width = std::max(fit.width, Pixels(image->look->size.x * scale.x, ppu));
    fit.height = std::max(fit.height, Pixels(image->look->size.y * scale.y, ppu));
  }
  return fit;
}

}  // namespace sp
