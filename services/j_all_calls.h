// JAllCalls: the facade on the persistent services root. Every request goes
// to the service that owns it, and only when that service is present.
//
// How a later service hooks in: its class keeps its live object in a static
// `instance` (a ComponentRef set in Created), implements the matching *Calls
// interface of services/ (AdControllerCalls for JAdController, AdsHandlerCalls
// for JAdsHandler, NotificationCalls for JNotification, GameServicesCalls for
// JGameServices, SharingCalls for JFacebook), and its slot in ServiceRegistry
// is filled in scenes/service_wiring.cpp. Nothing here changes. Until then
// every forward to it does nothing, answers the default (false, no picture)
// and is logged once per kind of request.
#pragma once

#include <string>

#include "engine/engine.h"

namespace sp {

class JAllCalls : public ComponentOf<JAllCalls> {
 public:
  static constexpr const char* kClassName = "JAllCalls";

  static inline ComponentRef<JAllCalls> instance;  // the live facade; set in Created

  // The facade rewards' state, for this run only.
  int whatsAppNCount = 0;      // early returns from a normal messenger share
  int whatsAppGCount = 0;      // early returns from a group messenger share
  std::string freeCreditType;  // "WhatsAppNormal", "WhatsAppGroup", "YouTube", "YouTubeBy", ""
  double nativeOutTime = 0;    // game-clock seconds when the player left for the page
  int subscriptionCount = 0;   // early returns from the subscribe page
  static constexpr double kMinSecondsAway = 3.0;  // a shorter absence is an early return

  void Created() override;
  void Destroyed() override;
  void FocusChanged(bool focused) override;  // a gain runs the focus-return check
  void Fields(FieldVisitor& v) override;

  // --- game-services account ------------------------------------------------
  void SignInAtlas();
  bool IsConnectedWithAtlas();
  void CallBackSignInAtlas();  // after a successful sign-in: the sign-in reward
  static bool IsSignInAtlasCreditGet();
  static void SetIsSignInAtlasCreditGet(const std::string& _val);
  void SignOutAtlas() {}  // kept for callers; no effect
  void ResetAllAchivements() {}
  void ShowOrbit() {}
  void HideOrbit() {}
  void SetOrbit() {}
  void SetOrbit(float /*x*/, float /*y*/) {}
  void ShowLeaderboard();
  void ShowAchivements();
  void SubmitScore(int _score);
  void UnlockAchivments(int n);

  // --- social and sharing ---------------------------------------------------
  void InitFacebook() {}  // kept for callers; no effect
  void SignInFacebook() {}
  void SignOutFacebook() {}
  void GetUserData() {}
  void LoadFriendsApps() {}
  void Share();
  void OnWhatsAppShare();
  std::string GetFbProfileImage();  // picture id; empty for none
  void GetFriendList() {}
  void OnInviteFriends() {}
  void CallBackOnInviteSucc() {}
  void CallBackSignInFacebook() {}
  void SendAnalyticsUserAt(const std::string& /*page*/) {}
  bool IsConnectedWithFacebook() { return false; }
  void LikeFBPage();  // opens the maker's social page
  void OnRate();      // opens "market://details?id=" + the package identifier

  // --- ad display handler ---------------------------------------------------
  void ShowCSmallBanner();
  void ShowBigAd();
  void ShowNewsAd();
  bool IsNewsAdsAvailable();
  void ShowMoreGames();
  void HideAll();
  void ShowExitPage();
  void ShowExitPage2();
  void ShowFreeCredit();

  // --- ad controller --------------------------------------------------------
  // Starts ShowAd as a routine on this object; dropped if the object goes first.
  void ShowAdAt(const std::string& at, float xval, float yval);
  // Waits a delay drawn from [xval, yval] seconds of game time, then asks the
  // ad controller for the page ad `at`.
  Routine ShowAd(std::string at, float xval, float yval);
  bool ShowRewardedAdAltas();
  void ShowRewardedAdKestrel();
  void ShowLoadingAds();
  void ShowDirectAds();
  void ShowBanner();
  void HideBanner();
  void GiveRewards();  // the rewarded-video request
  bool IsAdsDisable();

  // --- one-time reward flags ------------------------------------------------
  static bool IsWhatsAppGroupCreditGet();
  static bool IsWhatsAppNormalCreditGet();
  static bool IsSubscribeChannel();
  static bool IsSignInFacebookCreditGet();
  static void SetIsWhatsAppGroupCreditGet(const std::string& _val);
  static void SetIsWhatsAppNormalCreditGet(const std::string& _val);
  static void SetIsSubscribeChannelTo(const std::string& _val);
  static void SetIsSignInFacebookCreditGet(const std::string& _val);

  // --- facade rewards: paid by the facade itself, the share and subscribe
  // rewards judged by the focus-return check ---------------------------------
  void WhatsAppNormalShareToGetCoins();
  void WhatsAppGroupShareToGetCoins();
  void OnYoutubeSubscribeClick();
  void OnYoutubeSubscribeBy();
  // Adds to "Coins", stopping at the largest 32-bit balance instead of
  // wrapping to a negative one.
  static void AddCoins(int coins);
  // Whether a player who left at `leftAt` and is back at `now` (game-clock
  // seconds) stayed away at least `seconds`.
  static bool AwayFor(double now, double leftAt, double seconds);

  // --- notifications --------------------------------------------------------
  void ToastMessage(const std::string& msg);

 private:
  // One messenger share for coins: its pending kind, flag key and reward.
  struct ShareReward {
    const char* type;
    const char* flagKey;
    int coins;
    const char* paidToast;
    int JAllCalls::*earlyReturns;
  };
  static const ShareReward kNormalShare;
  static const ShareReward kGroupShare;
  void ShareToGetCoins(const ShareReward& reward);
  void OnShareReturn(const ShareReward& reward, double now);
  void OnSubscribeReturn(double now);
  void LeaveForSubscribe(const char* type);
};

}  // namespace sp
