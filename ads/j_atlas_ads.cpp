// The main ad network's adapter: requests, shows, listeners and the reward.
#include "ads/j_atlas_ads.h"

#include <memory>

#include "ads/j_vista_ads.h"
#include "services/config/j_ads.h"
#include "services/service_registry.h"

namespace sp {

// Each kind of ad keeps its network id in a field, with 0 for none, and the interstitial and
// rewarded kinds also keep a flag for a request under way. A show call presents a loaded ad and
// otherwise starts a request, unless the flag says one is running. Listener events clear the flag,
// which lets a later show call request again. Both interstitial kinds share the same helpers and
// are told apart by pointers to members. The interstitial and rewarded listeners hold a
// ComponentRef and test it, because an event can arrive after the adapter is destroyed.
void JAtlasAds::Created() {
  instance = {self()};
}

void JAtlasAds::Destroyed() {
  // Another adapter may have registered itself since; its reference must survive the end of this
  // one.
  if (instance.get() == this) instance = {};
}

void JAtlasAds::Fields(FieldVisitor& v) {
  v.Field("appId", appId);
  v.Field("bannerId", bannerId);
  v.Field("interstitialVistaId", interstitialVistaId);
  v.Field("rewardedUnitId", rewardedUnitId);
  v.Field("bannerView", bannerView);
  v.Field("interstitial", interstitial);
  v.Field("isInterstitialAdLoading", isInterstitialAdLoading);
  v.Field("rewardBasedVideo", rewardBasedVideo);
  v.Field("isRewardedVideoLoading", isRewardedVideoLoading);
  v.Field("interstitialSkipVideo", interstitialSkipVideo);
  v.Field("isSkipVideoAdLoading", isSkipVideoAdLoading);
}

AtlasSdk* JAtlasAds::Sdk() {
  // The result can be null, so callers test it before use; the pointer is fetched anew for each
  // operation instead of being stored.
  if (!AtlasSdk::current) ServiceRegistry::NoteMissing("JAtlasAds", "the main ad network");
  return AtlasSdk::current;
}

void JAtlasAds::InitializeAll() {
  appId = JAds::atlasAndroidAppId();
  if (AtlasSdk* sdk = Sdk()) sdk->Start(appId);
  interstitialVistaId = JAds::atlasAndroidInterestitialId();
  rewardedUnitId = JAds::atlasAndroidRewardedVideoId();
  // The network is started before these first requests. The video interstitial is not requested
  // here, so the first ShowSkipVideo finds its slot at 0, starts the request and returns false.
  InitializeInterstisial();
  InitializeRewardedVideo();
}

// --- interstitial and video interstitial ---------------------------------------

void JAtlasAds::InitializeInterstisial() {
  RequestInterstitial(&JAtlasAds::interstitial, &JAtlasAds::isInterstitialAdLoading,
                      JAds::atlasAndroidInterestitialId());
}

bool JAtlasAds::ShowInterstitialAd() {
  return ShowInterstitialIn(&JAtlasAds::interstitial, &JAtlasAds::isInterstitialAdLoading,
                            &JAtlasAds::InitializeInterstisial);
}

void JAtlasAds::InitializeSkipVideo() {
  RequestInterstitial(&JAtlasAds::interstitialSkipVideo, &JAtlasAds::isSkipVideoAdLoading,
                      JAds::atlasAndroidvideoId());
}

bool JAtlasAds::ShowSkipVideo() {
  return ShowInterstitialIn(&JAtlasAds::interstitialSkipVideo, &JAtlasAds::isSkipVideoAdLoading,
                            &JAtlasAds::InitializeSkipVideo);
}

void JAtlasAds::RequestInterstitial(Slot slot, Flag loading, const std::string& unitId) {
  AtlasSdk* sdk = Sdk();
  if (!sdk) return;
  // The listener learns its ad's id once the network has made it.
  auto made = std::make_shared<AtlasSdk::AdId>(0);
  // The three callbacks share the id through the pointer. They are built before CreateInterstitial
  // returns, so an id captured by value would stay 0 and match no ad.
  auto event = [me = ComponentRef<JAtlasAds>{self()}, slot, loading, made](bool closed) {
    if (JAtlasAds* adapter = me.get())
      adapter->InterstitialEvent(slot, loading, *made, closed);
    else
      Log("JAtlasAds: an interstitial event arrived after the adapter was destroyed; ignored");
  };
  AtlasSdk::Listener listener{
      .loaded = [event] { event(false); },
      .failedToLoad = [event](const std::string&) { event(false); },
      .closed = [event] { event(true); },
  };
  *made = sdk->CreateInterstitial(unitId, std::move(listener));
  // The slot takes the new id before loading starts, because InterstitialEvent clears the flag
  // only for the ad that the slot names.
  this->*slot = *made;
  sdk->Load(*made);
  this->*loading = true;
}

// Returns what the network answers to Show, or false when nothing was loaded. With an empty slot
// and the flag down, the first call requests and returns false; a second call during loading only
// returns false, so requests don't pile up.
bool JAtlasAds::ShowInterstitialIn(Slot slot, Flag loading, void (JAtlasAds::*request)()) {
  AtlasSdk* sdk = Sdk();
  if (sdk && this->*slot != 0 && sdk->IsLoaded(this->*slot)) return sdk->Show(this->*slot);
  if (!(this->*loading)) (this->*request)();
  return false;
}

// Destroys the ad that sent the event, not whatever the slot holds now. If ad 5 closes while the
// slot already holds 6, ad 5 is destroyed and the flag stays up for 6. Loaded and failed events
// arrive with closed false and only lower the flag.
void JAtlasAds::InterstitialEvent(Slot slot, Flag loading, AtlasSdk::AdId ad, bool closed) {
  if (closed && AtlasSdk::current) AtlasSdk::current->Destroy(ad);  // a failure is ignored
  // An ad replaced while it showed must not touch its successor's request.
  if (this->*slot == ad) this->*loading = false;
}

// --- rewarded video ------------------------------------------------------------

void JAtlasAds::InitializeRewardedVideo() {
  AtlasSdk* sdk = Sdk();
  if (!sdk) return;
  // The object must be known before the listeners are attached, since they are registered on this
  // id.
  rewardBasedVideo = sdk->RewardedVideo();
  AttachRewardedListeners(*sdk);
  // The id is read again for each request, so a reload uses what JAds answers at that moment.
  rewardedUnitId = JAds::atlasAndroidRewardedVideoId();
  sdk->LoadRewardedVideo(rewardedUnitId);
  isRewardedVideoLoading = true;
}

// The network's rewarded-video object is one for the whole run and its
// listeners add up, so listeners attached at every initialization would report
// one view several times. They are attached once.
void JAtlasAds::AttachRewardedListeners(AtlasSdk& sdk) {
  if (rewardedListenersAttached_) return;
  rewardedListenersAttached_ = true;
  const ComponentRef<JAtlasAds> me{self()};
  // A reference is captured instead of a bare this, as the network's object and its listeners can
  // outlive the adapter.
  auto loadingDone = [me] {
    if (JAtlasAds* adapter = me.get()) adapter->isRewardedVideoLoading = false;
  };
  // The callback keeps only the pointer to the text, so pass string literals or other text that
  // lives as long as the listener.
  auto logOnly = [](const char* line) { return [line] { Log(line); }; };
  sdk.AddListener(
      rewardBasedVideo,
      {.loaded =
           [loadingDone] {
             Log("HandleRewardBasedVideoLoaded event received");
             loadingDone();
           },
       .failedToLoad =
           [loadingDone](const std::string& message) {
             Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
             loadingDone();
           },
       .opening = logOnly("HandleRewardBasedVideoOpened event received"),
       .started = logOnly("HandleRewardBasedVideoStarted event received"),
       .closed = logOnly("HandleRewardBasedVideoClosed event received"),
       .leftApplication = logOnly("HandleRewardBasedVideoLeftApplication event received"),
       .rewarded =
           [me] {
             if (!me) return Log("JAtlasAds: a reward arrived after the adapter was destroyed");
             // The reward hangs on the rewarded event alone; closing the video is merely logged
             // and earns nothing. The report goes through the video network's adapter, and without
             // one no report is made.
             if (JVistaAds* vista = JVistaAds::instance.get()) vista->GiveSomeReward();
           }});
}

bool JAtlasAds::ShowRewardedVideoAd() {
  AtlasSdk* sdk = Sdk();
  if (sdk && rewardBasedVideo != 0 && sdk->IsLoaded(rewardBasedVideo))
    return sdk->Show(rewardBasedVideo);
  // This also covers an object id still at 0, as when the network was missing at start-up: the
  // full initialization runs again, while the attached-once flag prevents a second set of
  // listeners.
  if (!isRewardedVideoLoading) InitializeRewardedVideo();
  return false;
}

// --- banner --------------------------------------------------------------------

void JAtlasAds::RequestBanner() {
  AtlasSdk* sdk = Sdk();
  if (!sdk) return;
  bannerId = JAds::atlasAndroidBannerId();
  auto logOnly = [](const char* line) { return [line] { Log(line); }; };
  // The listeners only log and touch no member, so they need no reference to the adapter.
  bannerView = sdk->CreateBanner(
      bannerId, {.loaded = logOnly("HandleAdLoaded event received"),
                 .failedToLoad =
                     [](const std::string& message) {
                       Log("HandleFailedToReceiveAd event received with message: " + message);
                     },
                 .opening = logOnly("HandleAdOpened event received"),
                 .closed = logOnly("HandleAdClosed event received"),
                 .leftApplication = logOnly("HandleAdLeavingApplication event received")});
  sdk->Load(bannerView);
}

void JAtlasAds::ShowBanner() {
  AtlasSdk* sdk = Sdk();
  // The id alone decides: at 0 the banner is created and loaded, and from then on the same banner
  // is shown again. No loading flag is needed, because the id is set as soon as the banner is
  // created.
  if (sdk && bannerView != 0)
    sdk->Show(bannerView);
  else
    RequestBanner();
}

void JAtlasAds::HideBanner() {
  if (AtlasSdk* sdk = Sdk(); sdk && bannerView != 0) sdk->Hide(bannerView);  // failure ignored
}

}  // namespace sp
