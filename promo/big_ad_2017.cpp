/*
 * Prepares one promoted game's picture and puts it on two images. Initialize leads to FetchData,
 * which starts the CreateBigAd routine; that waits for the download and then calls AddImages, the
 * one place that raises canShow. ShowBigAd activates the full-screen image and hands the game's
 * store link to the ads handler.
 */
#include "promo/big_ad_2017.h"

#include "platform/sdk/open_url.h"
#include "promo/promo_button.h"
#include "promo/sprite.h"
#include "promo/texture_slot.h"
#include "services/service_registry.h"

namespace sp {

void BigAd2017::Fields(FieldVisitor& v) {
  v.Field("canShow", canShow);
  v.Field("maxCount", maxCount);
  // The visitor receives a temporary list of ids, so it does not reach the entries themselves.
  std::vector<std::string> games;
  for (const JMoreGameClass& game : _UnInstalledList) games.push_back(game.gameId);
  v.Field("_UnInstalledList", games);
  v.Field("moreGamesTextues", moreGamesTextues);
  v.Field("GuiTextuerHolder", GuiTextuerHolder);
  v.Field("playMod", playMod);
  v.Field("canclickable", canclickable);
  v.Field("bigAdPic", bigAdPic);
  v.Field("newsAdPic", newsAdPic);
  v.Field("checkNowNewsButton", checkNowNewsButton);
  v.Field("requestTimeout", requestTimeout);
}

void BigAd2017::Initialize() {
  KeepAcrossScenes(self());
  fetchedList.clear();
  FetchData();
}

void BigAd2017::FetchData() {
  maxCount = 1;
  moreGamesTextues.assign(1, ObjectRef{});
  PromotedGamesCalls* config = ServiceRegistry::promotedGames.Find();
  if (!config) {
    Log("BigAd2017: no configuration holder; the big promo ad stays not ready");
    return;
  }
  for (int i = 0; i < maxCount; ++i)
    fetchedList.push_back(JMoreGameClass::From(config->BigAdGame()));
  _UnInstalledList = fetchedList;
  StartRoutine(CreateBigAd());
}

Routine BigAd2017::CreateBigAd() {
  const std::string base = JMoreGameClass::ImageFolder();
  moreGamesTextues.assign(_UnInstalledList.size(), ObjectRef{});
  for (size_t i = 0; i < _UnInstalledList.size(); ++i) {
    // The same picture goes into both images, so the fit is computed over the two together.
    moreGamesTextues[i] =
        TextureSlot::Clone(GuiTextuerHolder, self(), Sprite::Fit({bigAdPic, newsAdPic}));
    const JMoreGameClass& game = _UnInstalledList[i];
    Routine load = LoadTextureSpecial(moreGamesTextues[i], game.BigAdUrl(base, playMod),
                                      game.BigAdFallbackUrl(base));
    // Waiting here means AddImages looks at the slot only after its load routine has ended.
    co_await std::move(load);
  }
  AddImages();
}

Routine BigAd2017::LoadTextureSpecial(ObjectRef texture, std::string imglink,
                                      std::string imglink2) {
  return TextureSlot::LoadTextureSpecial(texture, std::move(imglink), std::move(imglink2),
                                         requestTimeout);
}

void BigAd2017::ConvertTextureToSprite(ObjectRef fromTexture, std::optional<Sprite>& toSprite) {
  toSprite = Sprite::FromSlot(fromTexture);
}

void BigAd2017::AddImages() {
  // Cleared first, so each early return below leaves the ad not ready.
  canShow = false;
  if (moreGamesTextues.empty() || _UnInstalledList.empty()) return;
  std::optional<Sprite> sprite;
  ConvertTextureToSprite(moreGamesTextues[0], sprite);
  if (!sprite) return;
  Sprite::Show(bigAdPic, sprite);
  Sprite::Show(newsAdPic, sprite);
  // Each listener keeps its own copy of the link, so a tap opens the game whose picture was placed
  // even if the list changes later.
  const std::string link = _UnInstalledList[0].marketUrl;
  for (ObjectRef image : {bigAdPic, newsAdPic, checkNowNewsButton})
    if (PromoButton* button = PromoButton::Of(image))
      button->AddListener([link] { OpenUrl(link); });
  canShow = true;
}

void BigAd2017::ShowBigAd() {
  if (bigAdPic) bigAdPic->SetActive(true);
  if (AdsHandlerCalls* handler = ServiceRegistry::adsHandler.Find())
    handler->SetCloseUrl(_UnInstalledList.empty() ? "" : _UnInstalledList[0].marketUrl);
}

void BigAd2017::OpenUrl(const std::string& _url) {
  // The `sp::` is needed: a bare OpenUrl would find this member first and call itself without end.
  sp::OpenUrl(_url);
}

}  // namespace sp
