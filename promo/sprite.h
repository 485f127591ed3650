// Sprite: a picture cut from a whole texture, rectangle (0, 0, width, height)
// with its pivot at the centre; and how an image shows one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/web/picture.h"

namespace sp {

struct Sprite {
  std::string texture;  // picture-store id of the texture
  int width = 0;        // the rectangle, pixels
  int height = 0;
  Vec2 pivot{0.5f, 0.5f};

  // ConvertTextureToSprite: the whole texture of a slot; none when the slot
  // is gone or holds no texture.
  static std::optional<Sprite> FromSlot(ObjectRef slot);
  // The image draws the sprite, or nothing when there is none.
  static void Show(ObjectRef image, const std::optional<Sprite>& sprite);
  // The largest size among images that may show one picture, in pixels of
  // the screen, through the camera of each image's layer.
  static PictureFit Fit(const std::vector<ObjectRef>& images);
};

}  // namespace sp
