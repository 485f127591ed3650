/*
 * Fills holder objects with downloaded pictures and keeps each picture in the shared picture
 * store. A caller clones a slot with its display size, then runs a download routine on it; the
 * body is decoded to fit that size and handed to Store, which records the store's id. That id is
 * the slot's hold on the store, so Release gives it up when the picture is replaced or the slot is
 * destroyed.
 */
#include "promo/texture_slot.h"

#include <utility>

#include "platform/web/picture_store.h"
#include "promo/downloaded_picture.h"

namespace sp {
namespace {

TextureSlot* SlotOf(ObjectRef slot) {
  return slot ? slot->GetComponent<TextureSlot>() : nullptr;
}

std::string Spent(const std::string& imglink) {
  return "promo picture " + imglink + " not kept: the " +
         std::to_string(PictureStore::BudgetBytes()) +
         " bytes for downloaded pictures are spent; its place stays empty";
}

}  // namespace

ObjectRef TextureSlot::Clone(const TemplateRef& holder, ObjectRef parent, PictureFit fit) {
  static const ObjectTemplate kPlainSlot{.name = "TextureSlot"};
  ObjectRef slot = Instantiate(holder ? *holder : kPlainSlot, {}, 0, parent);
  TextureSlot* target = slot->GetComponent<TextureSlot>();
  // The holder template may already carry the component; adding one only when it is missing avoids
  // a second.
  if (!target) target = slot->AddComponent<TextureSlot>();
  target->fitWidth = fit.width;
  target->fitHeight = fit.height;
  return slot;
}

bool TextureSlot::Store(Picture picture, std::string bytes, std::string from) {
  // The old texture goes first, so a refused picture leaves the slot empty, not showing the old
  // one. The url keeps its earlier value then, so ask HasTexture, not url, whether the slot is
  // filled.
  Release();
  texture =
      PictureStore::Add(picture.width, picture.height, std::move(bytes), std::move(picture.rgba));
  if (texture.empty()) return false;
  // Only the pixels were moved out of the picture above, so its sizes can still be read.
  width = picture.width;
  height = picture.height;
  url = std::move(from);
  return true;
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
  v.Field("fitWidth", fitWidth);
  v.Field("fitHeight", fitHeight);
}

Routine TextureSlot::LoadTexture(ObjectRef slot, std::string imglink, double timeout) {
  // Checked before the request, so no download is spent on a picture that cannot be kept. Store
  // can still refuse one, as other slots may use up the room during the wait.
  if (SlotOf(slot) && !PictureStore::HasRoom()) {
    Log(Spent(imglink));
    co_return;
  }
  WebRequest request{.url = imglink, .timeoutSeconds = timeout};
  WebResult result = co_await WaitWeb(request);
  EmitEffect({"web",
              {{"method", std::string("GET")},
               {"url", imglink},
               {"status", static_cast<int64_t>(result.status)}}});
  std::string why;
  if (!result.Ok()) {
    why = result.error.empty() ? "HTTP status " + std::to_string(result.status) : result.error;
  } else if (TextureSlot* target = SlotOf(slot); !target) {
    co_return;  // the slot went while the picture was on its way
  } else if (std::optional<Picture> picture = DownloadedPicture::Decode(
                 result.body, &why, {target->fitWidth, target->fitHeight})) {
    if (!target->Store(std::move(*picture), std::move(result.body), imglink)) Log(Spent(imglink));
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
  // Having a texture is the only sign of success, so the fallback is reached only by a slot that
  // was empty at the start.
  if (!target || target->HasTexture()) co_return;
  Routine second = LoadTexture(slot, imglink2, timeout);
  co_await std::move(second);
}

}  // namespace sp
