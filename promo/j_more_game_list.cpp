/*
 * Loads the promoted games' pictures and hands them to the screen. FetchData fills the entries and
 * starts three routines: one each for the feature and exit pictures, and CreateMoreGames for the
 * icons. CreateMoreGames also finishes the job, calling SetFeaturePic, SetExitPic and
 * AddToScroller once the icon loads have ended. Entries, slots and sprites of the shown games
 * share one index, so _UnInstalledList must keep its order and size while that routine runs.
 */
#include "promo/j_more_game_list.h"

#include "platform/sdk/open_url.h"
#include "promo/promo_button.h"
#include "promo/small_ad_2017.h"
#include "promo/texture_slot.h"
#include "services/service_registry.h"

namespace sp {
namespace {

std::vector<std::string> GameIds(const std::vector<JMoreGameClass>& games) {
  std::vector<std::string> ids;
  for (const JMoreGameClass& game : games) ids.push_back(game.gameId);
  return ids;
}

void AddOpenAction(ObjectRef image, std::string url) {
  if (PromoButton* button = PromoButton::Of(image))
    button->AddListener([url = std::move(url)] { JMoreGameList::OpenUrl(url); });
}

}  // namespace

void JMoreGameList::RegisterClassState() {
  RegisterStatics("JMoreGameList", [](FieldVisitor& v) {
    ObjectRef live = instance.object;
    v.Field("instance", live);
  });
}

void JMoreGameList::Created() {
  instance = {self()};
}

void JMoreGameList::Destroyed() {
  // Another object may have taken over `instance` in its own Created; the check keeps this one
  // from clearing that reference.
  if (instance.get() == this) instance = {};
}

void JMoreGameList::Fields(FieldVisitor& v) {
  v.Field("noOfMoreGames", noOfMoreGames);
  v.Field("images_Link", images_Link);
  std::vector<std::string> fetched = GameIds(fetchedList);
  std::vector<std::string> shown = GameIds(_UnInstalledList);
  std::vector<std::string> links;
  for (const JMoreGameClass& game : _UnInstalledList) links.push_back(game.marketUrl);
  v.Field("fetchedList", fetched);
  v.Field("_UnInstalledList", shown);
  v.Field("_UnInstalledList.marketUrl", links);
  v.Field("fetchedFeatureGame", fetchedFeatureGame.gameId);
  v.Field("fetchedExitGame", fetchedExitGame.gameId);
  v.Field("moreGamesTextues", moreGamesTextues);
  v.Field("featureTexture", featureTexture);
  v.Field("exitTexture", exitTexture);
  v.Field("featureMarketUrl", featureMarketUrl);
  v.Field("exitMarketUrl", exitMarketUrl);
  v.Field("GuiTextuerHolder", GuiTextuerHolder);
  v.Field("isFeatureGameAlreadyInsatll", isFeatureGameAlreadyInsatll);
  v.Field("isExitGameAlreadyInsatll", isExitGameAlreadyInsatll);
  v.Field("requestTimeout", requestTimeout);
  std::vector<std::string> sprites;
  // A game without a sprite still adds an entry, so positions in this list match those of the
  // shown games.
  for (const auto& sprite : moreGameSprite) sprites.push_back(sprite ? sprite->texture : "");
  v.Field("moreGameSprite", sprites);
  v.Field("featureSprite", featureSprite);
  v.Field("exitSprite", exitSprite);
  v.Field("moreGameIcons", moreGameIcons);
  v.Field("exitPics", exitPics);
  v.Field("downloadPics", downloadPics);
  v.Field("isFeaturePicReady", isFeaturePicReady);
  v.Field("isExitPicReady", isExitPicReady);
  v.Field("isMoreGameReady", isMoreGameReady);
}

// --- feed ------------------------------------------------------------------------

void JMoreGameList::FetchData() {
  // Set before the routines start, because they build their picture addresses from it.
  images_Link = JMoreGameClass::ImageFolder();
  PromotedGamesCalls* config = ServiceRegistry::promotedGames.Find();
  if (!config) {
    Log("JMoreGameList: no configuration holder; no promoted games this run");
    return;
  }
  // The entry is filled before its routine starts, since CreatePicture copies it when it runs.
  fetchedFeatureGame = JMoreGameClass::From(config->FeatureGame());
  StartRoutine(CreateFeatureImage());
  fetchedExitGame = JMoreGameClass::From(config->ExitGame());
  StartRoutine(CreateExitImage());
  const std::vector<MoreGameDetail>& games = config->MoreGameList();
  noOfMoreGames = static_cast<int>(games.size());
  // Starts at 1 because record 0 is the control record, not a game. Six records give noOfMoreGames
  // 6 but add five entries; an empty list or a single record adds none.
  for (size_t i = 1; i < games.size(); ++i) fetchedList.push_back(JMoreGameClass::From(games[i]));
  _UnInstalledList = fetchedList;
  StartRoutine(CreateMoreGames());
}

Routine JMoreGameList::CreateFeatureImage() {
  return CreatePicture(false);
}

Routine JMoreGameList::CreateExitImage() {
  return CreatePicture(true);
}

Routine JMoreGameList::CreatePicture(bool exit) {
  ObjectRef slot = TextureSlot::Clone(GuiTextuerHolder, self(),
                                      Sprite::Fit({exit ? exitSprite : featureSprite}));
  // A copy, so the link and both addresses belong to one game even if the fetched entry is
  // replaced while this routine is suspended. Slot and link are stored before the load begins, so
  // a stored slot does not mean that its picture has arrived.
  const JMoreGameClass game = exit ? fetchedExitGame : fetchedFeatureGame;
  (exit ? exitTexture : featureTexture) = slot;
  (exit ? exitMarketUrl : featureMarketUrl) = game.marketUrl;
  Routine load =
      LoadTextureSpecial(slot, exit ? game.ExitUrl(images_Link) : game.FeatureUrl(images_Link),
                         game.IconUrl(images_Link));
  co_await std::move(load);
}

Routine JMoreGameList::CreateMoreGames() {
  co_await WaitSeconds{2.0};
  moreGamesTextues.assign(_UnInstalledList.size(), ObjectRef{});
  // One icon picture can appear in the list, on an exit tile and in the small ad, so a single fit
  // over all those places serves each slot.
  const PictureFit iconFit = Sprite::Fit(IconPlaces());
  for (size_t i = 0; i < _UnInstalledList.size(); ++i) {
    moreGamesTextues[i] = TextureSlot::Clone(GuiTextuerHolder, self(), iconFit);
    Routine load = LoadTexture(moreGamesTextues[i], _UnInstalledList[i].IconUrl(images_Link));
    co_await std::move(load);
  }
  co_await NextFrame{};
  // When this flag is set, the first shown game replaces the configured feature game.
  // CreateFeatureImage runs again with a fresh slot and is awaited, so SetFeaturePic below uses
  // the replacement.
  if (isFeatureGameAlreadyInsatll && !_UnInstalledList.empty()) {
    fetchedFeatureGame = _UnInstalledList[0];
    Routine again = CreateFeatureImage();
    co_await std::move(again);
  }
  // The exit picture takes the second shown game, so that it differs from the feature's
  // replacement entry. With fewer than two games the configured exit game stays.
  if (isExitGameAlreadyInsatll && _UnInstalledList.size() >= 2) {
    fetchedExitGame = _UnInstalledList[1];
    Routine again = CreateExitImage();
    co_await std::move(again);
  }
  co_await NextFrame{};
  SetFeaturePic();
  SetExitPic();
  AddToScroller();
}

Routine JMoreGameList::LoadTexture(ObjectRef texture, std::string imglink) {
  return TextureSlot::LoadTexture(texture, std::move(imglink), requestTimeout);
}

Routine JMoreGameList::LoadTextureSpecial(ObjectRef texture, std::string imglink,
                                          std::string imglink2) {
  return TextureSlot::LoadTextureSpecial(texture, std::move(imglink), std::move(imglink2),
                                         requestTimeout);
}

// --- list page -------------------------------------------------------------------

void JMoreGameList::ConvertTextureToSprite(ObjectRef fromTexture, std::optional<Sprite>& toSprite) {
  toSprite = Sprite::FromSlot(fromTexture);
}

void JMoreGameList::OpenUrl(const std::string& _url) {
  // The `sp::` picks the platform function; without it the name would resolve to this member and
  // recurse.
  sp::OpenUrl(_url);
}

void JMoreGameList::SetFeaturePic() {
  SetPicture(false);
}

void JMoreGameList::SetExitPic() {
  SetPicture(true);
}

void JMoreGameList::SetPicture(bool exit) {
  const ObjectRef slot = exit ? exitTexture : featureTexture;
  // Without a slot there is nothing to show: the ready flag keeps its value and no tap action is
  // added.
  if (!slot) return;
  (exit ? isExitPicReady : isFeaturePicReady) = true;
  std::optional<Sprite> sprite;
  ConvertTextureToSprite(slot, sprite);
  const ObjectRef image = exit ? exitSprite : featureSprite;
  Sprite::Show(image, sprite);
  // The link is read at the moment of the tap: a later hand-over may change the game.
  if (PromoButton* button = PromoButton::Of(image)) {
    // Only `exit` is captured. The list is looked up through `instance` on each tap, so once
    // Destroyed has cleared that reference a tap does nothing.
    button->AddListener([exit] {
      if (const JMoreGameList* list = instance.get())
        OpenUrl(exit ? list->fetchedExitGame.marketUrl : list->fetchedFeatureGame.marketUrl);
    });
  }
}

void JMoreGameList::AddToScroller() {
  // Sized by the shown games, not the icon places: with 8 games and 6 places, entries 6 and 7 stay
  // empty.
  moreGameSprite.assign(_UnInstalledList.size(), std::nullopt);
  const size_t places = std::min(_UnInstalledList.size(), moreGameIcons.size());
  for (size_t i = 0; i < places && i < moreGamesTextues.size(); ++i) {
    std::optional<Sprite> sprite;
    ConvertTextureToSprite(moreGamesTextues[i], sprite);
    // A game without a picture is skipped but keeps its index. If game 1 fails, place 1 is left as
    // it was and game 2 still goes to place 2.
    if (!sprite) continue;
    moreGameSprite[i] = sprite;
    Sprite::Show(moreGameIcons[i], sprite);
    const std::string link = _UnInstalledList[i].marketUrl;
    // Only game 0 feeds the small ad. If its picture is missing, the `continue` above has already
    // skipped this, and no later game steps in.
    if (i == 0) {
      if (SmallAd2017* small = SmallAd2017::instance.get())
        small->SetPics(sprite, link);
      else
        Log("JMoreGameList: no small promo ad to take the first icon");
    }
    SetExitPage2Pics(static_cast<int>(i), sprite, link);
    AddOpenAction(moreGameIcons[i], link);
    // One placed icon is enough to make the page ready.
    isMoreGameReady = true;
  }
}

std::vector<ObjectRef> JMoreGameList::IconPlaces() const {
  std::vector<ObjectRef> places = moreGameIcons;
  places.insert(places.end(), exitPics.begin(), exitPics.end());
  if (const SmallAd2017* small = SmallAd2017::instance.get()) places.push_back(small->adPic);
  return places;
}

void JMoreGameList::SetExitPage2Pics(int currentPic, const std::optional<Sprite>& newSprite,
                                     const std::string& urlToOpen) {
  // The second exit page has four tiles, so indexes 0 to 3 pass and game 4 onwards appears only in
  // the list. Negative values must be turned away before the cast, which would make them huge.
  if (currentPic > 3 || currentPic < 0) return;
  const auto at = static_cast<size_t>(currentPic);
  if (at < exitPics.size()) {
    Sprite::Show(exitPics[at], newSprite);
    AddOpenAction(exitPics[at], urlToOpen);
  }
  // Checked apart from exitPics, so a scene that fills the two lists to different lengths still
  // gets the actions that fit.
  if (at < downloadPics.size()) AddOpenAction(downloadPics[at], urlToOpen);
}

}  // namespace sp
