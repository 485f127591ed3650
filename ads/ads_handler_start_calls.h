// What the ad controller's start-up asks of the ad display handler
// (JAdsHandler implements it): the hand-over to the promo components it holds
// and the activation of the service objects it refers to.
#pragma once

namespace sp {

class AdsHandlerStartCalls {
 public:
  virtual ~AdsHandlerStartCalls() = default;
  virtual void InitializeBigAd() = 0;   // BigAd2017.Initialize() on its big-ad component
  virtual void FetchMoreGames() = 0;    // JMoreGameList.FetchData() on its more-games component
  virtual void ActivateServices() = 0;  // adsParent, game services, notifications, analytics
  virtual void InitializeNotification() = 0;  // JNotification.InitializeNotification()
};

}  // namespace sp
