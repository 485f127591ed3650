/*
 * Shows one promoted game in a picture object and makes a tap on it open that game's link. SetPics
 * places the first picture and sets the flag without which GetANewPic does nothing; later draws
 * replace it. Both go through ShowGame, so picture, recorded link and tap action change together.
 */
#include "promo/small_ad_2017.h"

#include "platform/sdk/open_url.h"
#include "promo/j_more_game_list.h"
#include "promo/promo_button.h"

namespace sp {

void SmallAd2017::RegisterClassState() {
  RegisterStatics("SmallAd2017", [](FieldVisitor& v) {
    ObjectRef live = instance.object;
    v.Field("instance", live);
  });
}

void SmallAd2017::Created() {
  instance = {self()};
}

void SmallAd2017::Destroyed() {
  // A newer component may have taken over `instance` in Created, and its registration must survive
  // this one's end.
  if (instance.get() == this) instance = {};
}

void SmallAd2017::Fields(FieldVisitor& v) {
  v.Field("canShow", canShow);
  v.Field("currentMoreGameCount", currentMoreGameCount);
  v.Field("adPic", adPic);
  v.Field("shownUrl", shownUrl_);
}

void SmallAd2017::OpenUrl(const std::string& _url) {
  sp::OpenUrl(_url);
}

void SmallAd2017::ShowGame(const std::optional<Sprite>& sprite, const std::string& url) {
  Sprite::Show(adPic, sprite);
  shownUrl_ = url;
  if (PromoButton* button = PromoButton::Of(adPic)) {
    // Tap actions add up, so without clearing, one tap would also open the links of earlier games.
    button->RemoveAllListeners();
    // The link is captured by value because the tap comes long after `url`, a reference, may have
    // gone.
    button->AddListener([url] { OpenUrl(url); });
  }
}

void SmallAd2017::SetPics(const std::optional<Sprite>& newSprite, const std::string& urlToOpen) {
  canShow = true;
  ShowGame(newSprite, urlToOpen);
  const JMoreGameList* list = JMoreGameList::instance.get();
  // This count is a snapshot: GetANewPic draws from it even if the list changes size afterwards.
  currentMoreGameCount = list ? static_cast<int>(list->_UnInstalledList.size()) : 0;
}

void SmallAd2017::GetANewPic() {
  if (!canShow) return;
  const JMoreGameList* list = JMoreGameList::instance.get();
  if (!list) return;
  const int n = RandomRange(0, currentMoreGameCount);
  const auto at = static_cast<size_t>(n);
  // The index is tested against both lists, which can differ in length from each other and from
  // the snapshot. On a miss, the present picture and link stay.
  if (at >= list->moreGameSprite.size() || !list->moreGameSprite[at] ||
      at >= list->_UnInstalledList.size())
    return;
  ShowGame(list->moreGameSprite[at], list->_UnInstalledList[at].marketUrl);
}

}  // namespace sp
