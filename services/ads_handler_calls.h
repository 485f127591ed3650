// What the facade asks of the ad display handler (JAdsHandler implements it).
#pragma once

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
};

}  // namespace sp
