// What the ad controller asks of the main ad network's adapter (JAtlasAds
// implements it). The answers say whether an ad actually started.
#pragma once

namespace sp {

class AtlasAdsCalls {
 public:
  virtual ~AtlasAdsCalls() = default;
  virtual bool ShowInterstitialAd() = 0;
  virtual bool ShowSkipVideo() = 0;  // the video interstitial
  virtual bool ShowRewardedVideoAd() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void CreateBanner() = 0;
  virtual void InitializeAll() = 0;  // starts the network
};

}  // namespace sp
