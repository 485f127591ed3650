// JAdsHandler: shows and hides the maker's own promo pages on the ad canvas
// (drawn by its own camera above the game), holds the service objects the
// ad controller switches on at start-up, and answers the controls of the
// pages. The promo components it asks (BigAd2017, SmallAd2017,
// JMoreGameList) sit on its own object; while one is missing its pages
// count as not ready and stay closed.
#pragma once

#include <string>
#include <vector>

#include "ads/ads_handler_start_calls.h"
#include "engine/engine.h"
#include "services/ads_handler_calls.h"
#include "services/big_ad_calls.h"
#include "services/more_game_list_calls.h"
#include "services/small_ad_calls.h"

namespace sp {

class JAdsHandler : public ComponentOf<JAdsHandler>,
                    public AdsHandlerCalls,
                    public AdsHandlerStartCalls {
 public:
  static constexpr const char* kClassName = "JAdsHandler";

  static inline ComponentRef<JAdsHandler> instance;  // set in Created

  // The promo components of its own object, taken in Created.
  ComponentRef<BigAdCalls> _bigAd2017;
  ComponentRef<SmallAdCalls> _smallAd2017;
  ComponentRef<MoreGameListCalls> _moreGame2017;

  ObjectRef canvas_Ads;    // active while a promo page shows
  ObjectRef camera_Ads;    // the ad canvas's camera; active while a promo page shows
  ObjectRef adsParent;     // the network adapters; activated by the ad controller's start-up
  ObjectRef gameServices;  // the service objects the start-up activates
  ObjectRef notifcation;
  ObjectRef beaconManager;
  ObjectRef exitPage;
  ObjectRef exitpage2;
  ObjectRef bigAd;
  ObjectRef smallAd;
  ObjectRef newsAdsAvailable;
  ObjectRef newsAdsUnAvailable;
  ObjectRef freeCreditPage;
  std::vector<ObjectRef> moreGameContent;
  std::vector<ObjectRef> exitPageInfoContent;
  std::string closeUrl;   // the big ad's store link; set by BigAd2017.ShowBigAd
  int noOfTimeClose = 0;  // times the big ad's close control opened closeUrl this run

  void Created() override;
  void Destroyed() override;
  void Step() override;  // the controls of the page on show
  void Fields(FieldVisitor& v) override;

  // --- pages ------------------------------------------------------------------
  void ShowExitPage() override;
  void ShowExitPage2() override;
  void ShowCBigAds() override;
  bool CanShowNewsAds();
  bool IsNewsAdsAvailable() override { return CanShowNewsAds(); }
  void ShowNewsAds() override;
  void OnCloseNewsAds() { HideAllToShow(); }
  void ShowCBannerAds() override;
  void ShowMoreGame() override;
  void ShowFreeCredit() override;
  ObjectRef AdCamera() override { return camera_Ads; }
  void SetCloseUrl(const std::string& url) override { closeUrl = url; }
  void HideAllToShow();
  void HideAll() override;
  void HideMoreGame();
  void HideBanner();
  void OnCloseBigAd();
  void OpenAppStore();
  void OpenUrl(const std::string& _url);
  void OnShowInfoExitPage();
  void SetInfoContentVisibilityTo(bool val);
  void ChangePositionOfCBanner(const std::string& type);

  // --- the ad controller's start-up -------------------------------------------
  void InitializeBigAd() override;
  void FetchMoreGames() override;
  void ActivateServices() override;
  void InitializeNotification() override;

 private:
  void OpenPage();  // enables the ad canvas and its camera
  void Page(const char* page, bool opened, const char* why = "");
};

}  // namespace sp
