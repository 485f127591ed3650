// What the facade and the promo components ask of the ad display handler
// (JAdsHandler implements it).
#pragma once

#include <string>

#include "engine/types.h"

namespace sp {

class AdsHandlerCalls {
 public:
  virtual ~AdsHandlerCalls() = default;
  virtual void ShowCBannerAds() = 0;
  virtual void ShowCBigAds() = 0;
  virtual void ShowNewsAds() = 0;
  virtual bool IsNewsAdsAvailable() = 0;
  virtual void ShowMoreGame() = 0;
  virtual void HideAll() = 0;
  virtual void ShowExitPage() = 0;
  virtual void ShowExitPage2() = 0;
  virtual void ShowFreeCredit() = 0;
  virtual ObjectRef AdCamera() = 0;                      // the camera of the promo pages
  virtual void SetCloseUrl(const std::string& url) = 0;  // the big ad's store link
};

}  // namespace sp
