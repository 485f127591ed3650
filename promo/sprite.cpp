#include "promo/sprite.h"

#include "promo/texture_slot.h"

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

}  // namespace sp
