#include "promo/texture_slot.h"

#include <utility>

#include "platform/web/picture_store.h"
#include "promo/downloaded_picture.h"

namespace sp {
namespace {

TextureSlot* SlotOf(ObjectRef slot) {
  return slot ? slot->GetComponent<TextureSlot>() : nullptr;
}

}  // namespace

ObjectRef TextureSlot::Clone(const TemplateRef& holder, ObjectRef parent) {
  static const ObjectTemplate kPlainSlot{.name = "TextureSlot"};
  ObjectRef slot = Instantiate(holder ? *holder : kPlainSlot, {}, 0, parent);
  if (!slot->GetComponent<TextureSlot>()) slot->AddComponent<TextureSlot>();
  return slot;
}

void TextureSlot::Store(Picture picture, std::string from) {
  Release();
  width = picture.width;
  height = picture.height;
  texture = PictureStore::Add(picture.width, picture.height, std::move(picture.rgba));
  url = std::move(from);
}

void TextureSlot::Release() {
  if (!texture.empty()) PictureStore::Remove(texture);
  texture.clear();
  width = height = 0;
}

void TextureSlot::Destroyed() {
  Release();
}

void TextureSlot::Fields(FieldVisitor& v) {
  v.Field("texture", texture);
  v.Field("width", width);
  v.Field("height", height);
  v.Field("url", url);
}

Routine TextureSlot::LoadTexture(ObjectRef slot, std::string imglink, double timeout) {
  WebRequest request{.url = imglink, .timeoutSeconds = timeout};
  const WebResult result = co_await WaitWeb(request);
  EmitEffect({"web",
              {{"method", std::string("GET")},
               {"url", imglink},
               {"status", static_cast<int64_t>(result.status)}}});
  std::string why;
  if (!result.Ok()) {
    why = result.error.empty() ? "HTTP status " + std::to_string(result.status) : result.error;
  } else if (std::optional<Picture> picture = DownloadedPicture::Decode(result.body, &why)) {
    if (TextureSlot* target = SlotOf(slot)) target->Store(std::move(*picture), imglink);
    co_return;
  }
  Log("promo picture " + imglink + " not loaded: " + why);
}

Routine TextureSlot::LoadTextureSpecial(ObjectRef slot, std::string imglink, std::string imglink2,
                                        double timeout) {
  // Named first: no temporary with a destructor stands in a co_await.
  Routine first = LoadTexture(slot, imglink, timeout);
  co_await std::move(first);
  const TextureSlot* target = SlotOf(slot);
  if (!target || target->HasTexture()) co_return;
  Routine second = LoadTexture(slot, imglink2, timeout);
  co_await std::move(second);
}

}  // namespace sp
