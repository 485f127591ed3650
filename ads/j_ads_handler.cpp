// The promo pages on the ad canvas, their controls and the start-up hand-over.
#include "ads/j_ads_handler.h"

#include "ads/ads_data_helper_component.h"
#include "ads/j_ad_controller.h"
#include "flow/common/tap_handler.h"
#include "platform/sdk/open_url.h"
#include "services/config/j_ads.h"

namespace sp {
namespace {

void SetAllActive(const std::vector<ObjectRef>& objects, bool active) {
  for (ObjectRef object : objects) SetActive(object, active);
}

const AdsDataHelper* Config() {
  // Null when no holder exists; the page tests below treat that like a switched-off page.
  return AdsDataHelperComponent::Data();
}

}  // namespace

void JAdsHandler::Created() {
  instance = {self()};
  GameObject& me = gameObject();
  // Each reference points to this same object, and only if it carries a component of that kind.
  // Otherwise it stays empty, and the methods below test for null before use.
  _bigAd2017 = {me.GetComponent<BigAdCalls>() ? self() : ObjectRef{}};
  _smallAd2017 = {me.GetComponent<SmallAdCalls>() ? self() : ObjectRef{}};
  _moreGame2017 = {me.GetComponent<MoreGameListCalls>() ? self() : ObjectRef{}};
}

void JAdsHandler::Destroyed() {
  // A newer handler may already have taken `instance`; its reference must survive this one's end.
  if (instance.get() == this) instance = {};
}

void JAdsHandler::Fields(FieldVisitor& v) {
  v.Field("_bigAd2017", _bigAd2017.object);
  v.Field("_smallAd2017", _smallAd2017.object);
  v.Field("_moreGame2017", _moreGame2017.object);
  v.Field("canvas_Ads", canvas_Ads);
  v.Field("camera_Ads", camera_Ads);
  v.Field("adsParent", adsParent);
  v.Field("gameServices", gameServices);
  v.Field("notifcation", notifcation);
  v.Field("beaconManager", beaconManager);
  v.Field("exitPage", exitPage);
  v.Field("exitpage2", exitpage2);
  v.Field("bigAd", bigAd);
  v.Field("smallAd", smallAd);
  v.Field("newsAdsAvailable", newsAdsAvailable);
  v.Field("newsAdsUnAvailable", newsAdsUnAvailable);
  v.Field("freeCreditPage", freeCreditPage);
  v.Field("moreGameContent", moreGameContent);
  v.Field("exitPageInfoContent", exitPageInfoContent);
  v.Field("closeUrl", closeUrl);
  v.Field("noOfTimeClose", noOfTimeClose);
}

// The page controls, picked through the ad camera, by name.
void JAdsHandler::Step() {
  // Taps count only while the ad camera is on. OpenPage switches it on and HideAll off, so the
  // controls are dead while no page is open.
  if (!camera_Ads || !camera_Ads->ActiveInHierarchy()) return;
  ObjectRef hit = TapHandler::TappedControl(CameraViewOf(camera_Ads));
  if (!hit) return;
  const std::string& control = hit->name;
  // The object names are the link to the scene: a renamed control no longer reacts, and other
  // names are ignored.
  if (control == "BigAdClose")
    OnCloseBigAd();
  else if (control == "NewsAdsClose")
    OnCloseNewsAds();
  else if (control == "ExitPageInfo")
    OnShowInfoExitPage();
  else if (control == "AdsStoreButton")
    OpenAppStore();
  else if (control == "AdsPageClose")
    HideAll();
}

// --- pages ---------------------------------------------------------------------

void JAdsHandler::Page(const char* page, bool opened, const char* why) {
  // Both outcomes emit the effect; `why` goes only to the log, and only for a page that did not
  // open.
  EmitEffect({"ad_page", {{"page", std::string(page)}, {"opened", opened}}});
  if (!opened) Log("JAdsHandler: " + std::string(page) + " not opened: " + why);
}

void JAdsHandler::OpenPage() {
  // Must follow HideAllToShow where both are used, since that switches this canvas and camera off.
  SetActive(canvas_Ads, true);
  SetActive(camera_Ads, true);
}

void JAdsHandler::ShowExitPage() {
  MoreGameListCalls* list = _moreGame2017.get();
  const AdsDataHelper* config = Config();
  // All tests come before HideAllToShow, so a refused request leaves the page on screen as it was.
  if (!list || !list->IsExitPicReady()) return Page("exitPage", false, "not ready");
  if (!config || !config->exitGame.showAds) return Page("exitPage", false, "switched off");
  HideAllToShow();
  SetActive(exitPage, true);
  OpenPage();
  Page("exitPage", true);
}

void JAdsHandler::ShowExitPage2() {
  MoreGameListCalls* list = _moreGame2017.get();
  const AdsDataHelper* config = Config();
  // Waits for the more-games list, not for the exit picture, but obeys the same exitGame switch as
  // the first exit page.
  if (!list || !list->IsMoreGameReady()) return Page("exitpage2", false, "not ready");
  if (!config || !config->exitGame.showAds) return Page("exitpage2", false, "switched off");
  HideAllToShow();
  SetActive(exitpage2, true);
  OpenPage();
  Page("exitpage2", true);
}

bool JAdsHandler::CanShowNewsAds() {
  const AdsDataHelper* config = Config();
  BigAdCalls* big = _bigAd2017.get();
  // A filled more-games list is required although the switch belongs to bigAdGame. The order of
  // the tests keeps `config` and `big` from being used when null.
  return config && !config->moreGameList.empty() && config->bigAdGame.showAds && big &&
         big->CanShow();
}

void JAdsHandler::ShowCBigAds() {
  if (!CanShowNewsAds()) return Page("bigAd", false, "not ready or switched off");
  HideAllToShow();
  // Needs no null test here, because CanShowNewsAds is true only when the big-ad component exists.
  _bigAd2017->ShowBigAd();
  SetActive(bigAd, true);
  OpenPage();
  Page("bigAd", true);
}

void JAdsHandler::ShowNewsAds() {
  HideAllToShow();
  OpenPage();
  // This request is not refused: when the news ad cannot be shown, the "unavailable" page opens in
  // its place and is reported as opened.
  const bool available = CanShowNewsAds();
  SetActive(available ? newsAdsAvailable : newsAdsUnAvailable, true);
  Page(available ? "newsAdsAvailable" : "newsAdsUnAvailable", true);
}

void JAdsHandler::ShowCBannerAds() {
  SmallAdCalls* small = _smallAd2017.get();
  const AdsDataHelper* config = Config();
  if (!small || !small->CanShow()) return Page("smallAd", false, "not ready");
  if (!config || !config->showCBanner) return Page("smallAd", false, "switched off");
  HideAllToShow();
  SetActive(smallAd, true);
  OpenPage();
  Page("smallAd", true);
}

void JAdsHandler::ShowMoreGame() {
  MoreGameListCalls* list = _moreGame2017.get();
  const AdsDataHelper* config = Config();
  const bool ready = list && list->IsMoreGameReady();
  // The first entry's showAds stands for the whole list; the empty test must come before the
  // index.
  const bool on = config && !config->moreGameList.empty() && config->moreGameList[0].showAds;
  if (!ready || !on) {
    Page("moreGame", false,
         ready ? "switched off; the developer page opens" : "not ready; the developer page opens");
    // Instead of a page, the player gets the developer page. "not ready" is the logged reason when
    // both tests fail.
    return OpenAppStore();
  }
  HideAllToShow();
  SetAllActive(moreGameContent, true);
  OpenPage();
  Page("moreGame", true);
}

void JAdsHandler::ShowFreeCredit() {
  // Opens without HideAllToShow, so a page already on screen stays. HideAll closes this page;
  // HideAllToShow leaves it alone.
  SetActive(freeCreditPage, true);
  OpenPage();
  Page("freeCreditPage", true);
}

void JAdsHandler::HideAllToShow() {
  // Also hides the ad network's banner, which HideAll does not touch. Camera and canvas go off
  // too, so a caller that shows a page must call OpenPage afterwards.
  HideBanner();
  SetAllActive(moreGameContent, false);
  for (ObjectRef page : {smallAd, bigAd, exitPage, exitpage2, camera_Ads, canvas_Ads,
                         newsAdsUnAvailable, newsAdsAvailable})
    SetActive(page, false);
}

void JAdsHandler::HideAll() {
  SetAllActive(moreGameContent, false);
  SetActive(smallAd, false);
  // The small ad is also told to DeTween, besides being switched off.
  if (SmallAdCalls* small = _smallAd2017.get()) small->DeTween();
  for (ObjectRef page : {bigAd, exitPage, camera_Ads, canvas_Ads, freeCreditPage})
    SetActive(page, false);
}

void JAdsHandler::HideMoreGame() {
  SetAllActive(moreGameContent, false);
}

void JAdsHandler::HideBanner() {
  // Without a live controller there is nothing to ask; the controller itself checks whether
  // banners are on.
  if (JAdController* controller = JAdController::instance.get()) controller->HideBanner();
}

void JAdsHandler::OnCloseBigAd() {
  BigAdCalls* big = _bigAd2017.get();
  // The first press on a clickable ad opens closeUrl and leaves the page up, with noOfTimeClose
  // going from 0 to 1. The next press finds it above 0 and hides the pages. An ad that is absent
  // or not clickable closes at the first press.
  if (noOfTimeClose > 0 || !big || !big->CanClick()) return HideAll();
  ++noOfTimeClose;
  OpenUrl(closeUrl);
}

void JAdsHandler::OpenAppStore() {
  OpenUrl(JAds::moreGameUrlAndroid());
}

void JAdsHandler::OpenUrl(const std::string& _url) {
  // The "sp::" is needed: a plain OpenUrl would find this method and call itself without end.
  sp::OpenUrl(_url);
}

void JAdsHandler::OnShowInfoExitPage() {
  if (exitPageInfoContent.empty() || !exitPageInfoContent[0]) return;
  // The first entry's state decides for all, so entries that had drifted apart are equal again
  // after one press.
  SetInfoContentVisibilityTo(!exitPageInfoContent[0]->activeSelf());
}

void JAdsHandler::SetInfoContentVisibilityTo(bool val) {
  SetAllActive(exitPageInfoContent, val);
}

void JAdsHandler::ChangePositionOfCBanner(const std::string& type) {
  if (type != "Fail" && type != "Com") return;
  SmallAdCalls* small = _smallAd2017.get();
  ObjectRef picture = small ? small->AdPicture() : ObjectRef{};
  if (!picture) return Log("JAdsHandler: no small ad picture to move");
  // Both types use the same place; z is kept, so the picture's depth does not change.
  picture->localPosition = {115, -47, picture->localPosition.z};
}

// --- start-up ------------------------------------------------------------------

void JAdsHandler::InitializeBigAd() {
  // Called from the controller's StartUp once the configuration is parsed, even when the Android
  // gate then fails.
  if (BigAdCalls* big = _bigAd2017.get())
    big->Initialize();
  else
    Log("JAdsHandler: no big promo ad on the ads object; it stays not ready");
}

void JAdsHandler::FetchMoreGames() {
  if (MoreGameListCalls* list = _moreGame2017.get())
    list->FetchData();
  else
    Log("JAdsHandler: no more-games list on the ads object; its pages stay not ready");
}

void JAdsHandler::ActivateServices() {
  // Reached only when the Android gate is passed, and before InitializeNotification, so the
  // notifications object is already switched on when its message is sent.
  for (ObjectRef service : {adsParent, gameServices, notifcation, beaconManager})
    SetActive(service, true);
}

void JAdsHandler::InitializeNotification() {
  // The null test comes first; a missing object and one that does not answer end in the same log
  // line.
  if (!notifcation || !notifcation->SendMessage("InitializeNotification"))
    Log("JAdsHandler: no notifications object answers InitializeNotification");
}

}  // namespace sp
