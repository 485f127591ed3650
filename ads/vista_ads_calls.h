// What the ad controller asks of the video ad network's adapter (JVistaAds
// implements it). The answers say whether an ad actually started.
#pragma once

namespace sp {

class VistaAdsCalls {
 public:
  virtual ~VistaAdsCalls() = default;
  virtual bool ShowInterstialAd() = 0;       // the "display" placement
  virtual bool ShowInterstialVideoAd() = 0;  // the "video" placement
  virtual void ShowAds() = 0;                // the rewarded placement, without a reward
  virtual void GiveRewardsByVista() = 0;     // the rewarded-video request
  virtual void GiveRewards() = 0;            // the same request
  virtual void Initialize() = 0;             // starts the network
};

}  // namespace sp
