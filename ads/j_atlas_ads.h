// JAtlasAds: the main ad network's adapter. It loads, shows and reloads the
// interstitial, the video interstitial, the rewarded video and the top
// banner, and turns the rewarded event into the reward report. A shown or
// failed ad is replaced only when the next show request finds nothing loaded
// and no request under way; that request itself shows nothing.
#pragma once

#include <string>

#include "ads/atlas_ads_calls.h"
#include "engine/engine.h"
#include "platform/sdk/atlas_sdk.h"

namespace sp {

class JAtlasAds : public ComponentOf<JAtlasAds>, public AtlasAdsCalls {
 public:
  static constexpr const char* kClassName = "JAtlasAds";

  static inline ComponentRef<JAtlasAds> instance;  // set in Created

  std::string appId;  // the ids in use, copied from JAds
  std::string bannerId;
  std::string interstitialVistaId;
  std::string rewardedUnitId;
  AtlasSdk::AdId bannerView = 0;  // 0: not requested yet
  AtlasSdk::AdId interstitial = 0;
  bool isInterstitialAdLoading = false;
  AtlasSdk::AdId rewardBasedVideo = 0;  // the network's single rewarded-video object
  bool isRewardedVideoLoading = false;
  AtlasSdk::AdId interstitialSkipVideo = 0;
  bool isSkipVideoAdLoading = false;

  void Created() override;
  void Destroyed() override;
  void Fields(FieldVisitor& v) override;

  void InitializeAll() override;
  void InitializeInterstisial();
  bool ShowInterstitialAd() override;
  void InitializeSkipVideo();
  bool ShowSkipVideo() override;
  void InitializeRewardedVideo();
  bool ShowRewardedVideoAd() override;
  void RequestBanner();
  void ShowBanner() override;
  void HideBanner() override;
  void CreateBanner() override {}  // the banner is made on the first ShowBanner

 private:
  using Slot = AtlasSdk::AdId JAtlasAds::*;
  using Flag = bool JAtlasAds::*;

  // The interstitial kinds share one shape: an ad in `slot`, a request flag.
  void RequestInterstitial(Slot slot, Flag loading, const std::string& unitId);
  bool ShowInterstitialIn(Slot slot, Flag loading, void (JAtlasAds::*request)());
  // An interstitial's event; ignored when the ad is no longer the one in `slot`.
  void InterstitialEvent(Slot slot, Flag loading, AtlasSdk::AdId ad, bool closed);
  void AttachRewardedListeners(AtlasSdk& sdk);
  static AtlasSdk* Sdk();  // logs once per call when the network is missing

  bool rewardedListenersAttached_ = false;  // one set per run, however often re-initialized
};

}  // namespace sp
