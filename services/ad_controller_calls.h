// What the facade and the promo components ask of the ad controller
// (JAdController implements it).
#pragma once

#include <string>

namespace sp {

class AdControllerCalls {
 public:
  virtual ~AdControllerCalls() = default;
  virtual void ShowAd(const std::string& at) = 0;  // page ad by page name
  virtual bool ShowRewardedAdAltas() = 0;          // true when a video started
  virtual void ShowLoadingAds() = 0;
  virtual void ShowDirectAds() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void GiveRewards() = 0;          // the rewarded-video request
  virtual bool IsAdsdisable() = 0;         // the controller's static switch
  virtual std::string ImagePathUrl() = 0;  // the promo-picture folder taken at start
};

}  // namespace sp
