// The facade's forwards: each reaches its service through ServiceRegistry and
// answers the default when the service is missing.
#include "services/j_all_calls.h"

#include <type_traits>

#include "platform/sdk/open_url.h"
#include "services/config/j_ads.h"
#include "services/game_data.h"
#include "services/j_ads_bridge.h"
#include "services/service_registry.h"

namespace sp {
namespace {

// Turns the game's requests into calls on the services behind them, and pays the sign-in, share
// and subscribe coins itself. A share or subscribe reward takes two steps: ShareToGetCoins or
// LeaveForSubscribe notes a kind in freeCreditType and the time in nativeOutTime, then
// FocusChanged, on the next focus gain, hands that kind to OnShareReturn or OnSubscribeReturn.
// These measure the absence with AwayFor, pay through AddCoins and set a flag in Prefs that stops
// a second payment. One kind can be pending at a time, so a later start replaces an earlier one.
constexpr const char* kGameServices = "JGameServices";
constexpr const char* kSharing = "JFacebook";
constexpr const char* kAdsHandler = "JAdsHandler";
constexpr const char* kAdController = "JAdController";
constexpr const char* kNotification = "JNotification";

// Calls `call` on the service, or notes the miss and answers the default.
template <class Service, class Call>
auto Forward(Service* service, const char* request, const char* serviceName, Call call)
    -> decltype(call(*service)) {
  // The pointer comes from a Find made for this one call and is not kept, so a service destroyed
  // between two requests is seen as missing by the second.
  if (service) return call(*service);
  // The request name is the key under which a miss is logged once, so each method passes its own;
  // with a shared name the second method's miss would stay silent. SubmitScore without its service
  // logs "JAllCalls.SubmitScore skipped: JGameServices not present".
  ServiceRegistry::NoteMissing(std::string("JAllCalls.") + request, serviceName);
  // For a void call this return is discarded at compile time. Otherwise the empty braces give
  // false for a bool and an empty string for GetFbProfileImage.
  if constexpr (!std::is_void_v<decltype(call(*service))>) return {};
}

}  // namespace

void JAllCalls::Created() {
  instance = {self()};
}

void JAllCalls::Destroyed() {
  // A newer facade may have taken over `instance` in its own Created before this one goes.
  // Clearing without the check would leave callers with no facade although one is live.
  if (instance.get() == this) instance = {};
}

void JAllCalls::Fields(FieldVisitor& v) {
  v.Field("whatsAppNCount", whatsAppNCount);
  v.Field("whatsAppGCount", whatsAppGCount);
  v.Field("freeCreditType", freeCreditType);
  v.Field("nativeOutTime", nativeOutTime);
  v.Field("subscriptionCount", subscriptionCount);
}

// --- game-services account ----------------------------------------------------

void JAllCalls::SignInAtlas() {
  Forward(ServiceRegistry::gameServices.Find(), "SignInAtlas", kGameServices,
          [](GameServicesCalls& s) { s.SignIn(); });
}

// False also stands for a missing service, so a caller cannot tell that case from a player who is
// not connected.
bool JAllCalls::IsConnectedWithAtlas() {
  return Forward(ServiceRegistry::gameServices.Find(), "IsConnectedWithAtlas", kGameServices,
                 [](GameServicesCalls& s) { return s.IsConnected(); });
}

bool JAllCalls::IsSignInAtlasCreditGet() {
  return GameData::IsTextFlagSet(GameData::kIsSignInAtlasCreditGet);
}

void JAllCalls::SetIsSignInAtlasCreditGet(const std::string& _val) {
  Prefs().SetText(GameData::kIsSignInAtlasCreditGet, _val);
}

void JAllCalls::ShowLeaderboard() {
  Forward(ServiceRegistry::gameServices.Find(), "ShowLeaderboard", kGameServices,
          [](GameServicesCalls& s) { s.ShowLeaderBoard(); });
}

void JAllCalls::ShowAchivements() {
  Forward(ServiceRegistry::gameServices.Find(), "ShowAchivements", kGameServices,
          [](GameServicesCalls& s) { s.ShowAchivements(); });
}

void JAllCalls::SubmitScore(int _score) {
  Forward(ServiceRegistry::gameServices.Find(), "SubmitScore", kGameServices,
          [_score](GameServicesCalls& s) { s.SubmitScore(_score); });
}

void JAllCalls::UnlockAchivments(int n) {
  Forward(ServiceRegistry::gameServices.Find(), "UnlockAchivments", kGameServices,
          [n](GameServicesCalls& s) { s.UnlockAchivements(n); });
}

// --- social and sharing -------------------------------------------------------

void JAllCalls::Share() {
  Forward(ServiceRegistry::sharing.Find(), "Share", kSharing,
          [](SharingCalls& s) { s.OnShareNative(); });
}

// Makes the same service call as Share but under its own request name, so a miss is logged
// separately. ShareToGetCoins sends the player out through here.
void JAllCalls::OnWhatsAppShare() {
  Forward(ServiceRegistry::sharing.Find(), "OnWhatsAppShare", kSharing,
          [](SharingCalls& s) { s.OnShareNative(); });
}

std::string JAllCalls::GetFbProfileImage() {
  return Forward(ServiceRegistry::sharing.Find(), "GetFbProfileImage", kSharing,
                 [](SharingCalls& s) { return s.ProfileImage(); });
}

void JAllCalls::LikeFBPage() {
  OpenUrl(JAds::facebookPage());
}

void JAllCalls::OnRate() {
  OpenUrl("market://details?id=" + PackageId());
}

// --- ad display handler -------------------------------------------------------

void JAllCalls::ShowCSmallBanner() {
  Forward(ServiceRegistry::adsHandler.Find(), "ShowCSmallBanner", kAdsHandler,
          [](AdsHandlerCalls& h) { h.ShowCBannerAds(); });
}

void JAllCalls::ShowBigAd() {
  Forward(ServiceRegistry::adsHandler.Find(), "ShowBigAd", kAdsHandler,
          [](AdsHandlerCalls& h) { h.ShowCBigAds(); });
}

void JAllCalls::ShowNewsAd() {
  Forward(ServiceRegistry::adsHandler.Find(), "ShowNewsAd", kAdsHandler,
          [](AdsHandlerCalls& h) { h.ShowNewsAds(); });
}

bool JAllCalls::IsNewsAdsAvailable() {
  return Forward(ServiceRegistry::adsHandler.Find(), "IsNewsAdsAvailable", kAdsHandler,
                 [](AdsHandlerCalls& h) { return h.IsNewsAdsAvailable(); });
}

void JAllCalls::ShowMoreGames() {
  Forward(ServiceRegistry::adsHandler.Find(), "ShowMoreGames", kAdsHandler,
          [](AdsHandlerCalls& h) { h.ShowMoreGame(); });
}

void JAllCalls::HideAll() {
  Forward(ServiceRegistry::adsHandler.Find(), "HideAll", kAdsHandler,
          [](AdsHandlerCalls& h) { h.HideAll(); });
}

void JAllCalls::ShowExitPage() {
  Forward(ServiceRegistry::adsHandler.Find(), "ShowExitPage", kAdsHandler,
          [](AdsHandlerCalls& h) { h.ShowExitPage(); });
}

void JAllCalls::ShowExitPage2() {
  Forward(ServiceRegistry::adsHandler.Find(), "ShowExitPage2", kAdsHandler,
          [](AdsHandlerCalls& h) { h.ShowExitPage2(); });
}

void JAllCalls::ShowFreeCredit() {
  Forward(ServiceRegistry::adsHandler.Find(), "ShowFreeCredit", kAdsHandler,
          [](AdsHandlerCalls& h) { h.ShowFreeCredit(); });
}

// --- ad controller ------------------------------------------------------------

void JAllCalls::ShowAdAt(const std::string& at, float xval, float yval) {
  StartRoutine(ShowAd(at, xval, yval));
}

// The delay runs on unscaled time: the end panels stop the game clock, and
// their page ad must come while they show, not on the next screen.
Routine JAllCalls::ShowAd(std::string at, float xval, float yval) {
  co_await WaitUnscaledSeconds{RandomRange(xval, yval)};
  // The controller is looked up after the wait, so one that went away meanwhile is noted as
  // missing instead of being called. `at` is the routine's own copy, because the caller's string
  // may be gone by now; the lambda may refer to it since Forward runs the lambda before returning.
  Forward(ServiceRegistry::adController.Find(), "ShowAd", kAdController,
          [&at](AdControllerCalls& c) { c.ShowAd(at); });
}

bool JAllCalls::ShowRewardedAdAltas() {
  return Forward(ServiceRegistry::adController.Find(), "ShowRewardedAdAltas", kAdController,
                 [](AdControllerCalls& c) { return c.ShowRewardedAdAltas(); });
}

// Makes the same request and drops its answer, so a miss is logged under the name
// ShowRewardedAdAltas.
void JAllCalls::ShowRewardedAdKestrel() {
  ShowRewardedAdAltas();
}

void JAllCalls::ShowLoadingAds() {
  Forward(ServiceRegistry::adController.Find(), "ShowLoadingAds", kAdController,
          [](AdControllerCalls& c) { c.ShowLoadingAds(); });
}

void JAllCalls::ShowDirectAds() {
  Forward(ServiceRegistry::adController.Find(), "ShowDirectAds", kAdController,
          [](AdControllerCalls& c) { c.ShowDirectAds(); });
}

void JAllCalls::ShowBanner() {
  Forward(ServiceRegistry::adController.Find(), "ShowBanner", kAdController,
          [](AdControllerCalls& c) { c.ShowBanner(); });
}

void JAllCalls::HideBanner() {
  Forward(ServiceRegistry::adController.Find(), "HideBanner", kAdController,
          [](AdControllerCalls& c) { c.HideBanner(); });
}

void JAllCalls::GiveRewards() {
  Forward(ServiceRegistry::adController.Find(), "GiveRewards", kAdController,
          [](AdControllerCalls& c) { c.GiveRewards(); });
}

// A missing controller reads as false, which callers take as ads not being disabled.
bool JAllCalls::IsAdsDisable() {
  return Forward(ServiceRegistry::adController.Find(), "IsAdsDisable", kAdController,
                 [](AdControllerCalls& c) { return c.IsAdsdisable(); });
}

// --- one-time reward flags ------------------------------------------------------

bool JAllCalls::IsWhatsAppGroupCreditGet() {
  return GameData::IsTextFlagSet(GameData::kIsWhatsAppGroupCreditGet);
}

bool JAllCalls::IsWhatsAppNormalCreditGet() {
  return GameData::IsTextFlagSet(GameData::kIsWhatsAppNormalCreditGet);
}

bool JAllCalls::IsSubscribeChannel() {
  return GameData::IsTextFlagSet(GameData::kIsSubscribeChannel);
}

bool JAllCalls::IsSignInFacebookCreditGet() {
  return GameData::IsTextFlagSet(GameData::kIsSignInFacebookCreditGet);
}

// The setters store the text as given; the reward code below passes "true". Each getter above
// reads the same key back, so the flags do not depend on any service being present.
void JAllCalls::SetIsWhatsAppGroupCreditGet(const std::string& _val) {
  Prefs().SetText(GameData::kIsWhatsAppGroupCreditGet, _val);
}

void JAllCalls::SetIsWhatsAppNormalCreditGet(const std::string& _val) {
  Prefs().SetText(GameData::kIsWhatsAppNormalCreditGet, _val);
}

void JAllCalls::SetIsSubscribeChannelTo(const std::string& _val) {
  Prefs().SetText(GameData::kIsSubscribeChannel, _val);
}

void JAllCalls::SetIsSignInFacebookCreditGet(const std::string& _val) {
  Prefs().SetText(GameData::kIsSignInFacebookCreditGet, _val);
}

// --- facade rewards -------------------------------------------------------------

const JAllCalls::ShareReward JAllCalls::kNormalShare{
    "WhatsAppNormal", GameData::kIsWhatsAppNormalCreditGet, 200, "Successfully Rewarded 200 Coins",
    &JAllCalls::whatsAppNCount};
// The amount stands twice, as the number paid and inside the toast text, so both must change
// together. The last entry points to the counter member of this kind, which lets OnShareReturn
// serve both kinds with one body.
const JAllCalls::ShareReward JAllCalls::kGroupShare{
    "WhatsAppGroup", GameData::kIsWhatsAppGroupCreditGet, 1000, "Successfully Rewarded 1000 Coins",
    &JAllCalls::whatsAppGCount};

void JAllCalls::AddCoins(int coins) {
  // Near the top the sum is cut off: 2147483600 coins plus 200 gives 2147483647.
  GameData::SetCoins(SaturatingAdd(GameData::GetCoins(), coins));
}

void JAllCalls::CallBackSignInAtlas() {
  // The flag is tested first and written before the coins are added, so a repeated callback pays
  // nothing: a balance of 100 becomes 350 after the first call and stays 350 after the second.
  if (!IsSignInAtlasCreditGet()) {
    SetIsSignInAtlasCreditGet("true");
    ToastMessage("Successfully Get 250 Coins for Sign In");
    AddCoins(250);
  }
  // Stands outside the branch, so a sign-in that was already rewarded sends the currency event
  // too.
  JAdsBridge::UpdateCurrencyEvent();
}

void JAllCalls::WhatsAppNormalShareToGetCoins() {
  ShareToGetCoins(kNormalShare);
}

void JAllCalls::WhatsAppGroupShareToGetCoins() {
  ShareToGetCoins(kGroupShare);
}

void JAllCalls::ShareToGetCoins(const ShareReward& reward) {
  // This test before leaving holds a share reward to one payment, since OnShareReturn does not
  // look at the flag again.
  if (GameData::IsTextFlagSet(reward.flagKey)) return ToastMessage("Already Rewarded for sharing");
  // Kind and time are set before the share is requested, so a focus change caused by it already
  // finds both.
  freeCreditType = reward.type;
  nativeOutTime = Time();
  OnWhatsAppShare();
}

void JAllCalls::OnYoutubeSubscribeClick() {
  LeaveForSubscribe("YouTube");
}

void JAllCalls::OnYoutubeSubscribeBy() {
  LeaveForSubscribe("YouTubeBy");
}

// Nothing waits for the player's return from a page that did not open.
void JAllCalls::LeaveForSubscribe(const char* type) {
  if (!OpenUrl(JAds::youTubeSubUrl())) return;
  nativeOutTime = Time();
  freeCreditType = type;
}

// The focus-return check. A pending kind is consumed by the first gain, so a
// second gain (in the same frame or later) finds nothing to pay.
void JAllCalls::FocusChanged(bool focused) {
  if (!focused) return;
  const double now = Time();
  // The kinds are matched by text, so the strings given to LeaveForSubscribe must equal the ones
  // tested here. A kind that matches no branch would be cleared below without a reward or a
  // message.
  if (freeCreditType == kGroupShare.type)
    OnShareReturn(kGroupShare, now);
  else if (freeCreditType == kNormalShare.type)
    OnShareReturn(kNormalShare, now);
  else if (freeCreditType == "YouTube" || freeCreditType == "YouTubeBy")
    OnSubscribeReturn(now);
  // Cleared even when the return was judged too early, so the player has to start the share or
  // subscription again for another try.
  freeCreditType = "";
}

// Game times are sums of frame steps, so an absence of exactly the threshold
// may read a hair short of it.
bool JAllCalls::AwayFor(double now, double leftAt, double seconds) {
  // With leftAt 10 and seconds 3, a return at 12.9999995 counts as away, because adding 0.000001
  // lifts it past 13; a return at 12.9 does not.
  return now + 1e-6 >= leftAt + seconds;
}

void JAllCalls::OnShareReturn(const ShareReward& reward, double now) {
  // Bound by reference to whatsAppNCount or whatsAppGCount, so the increment at the end changes
  // the member itself.
  int& earlyReturns = this->*reward.earlyReturns;
  const bool away = AwayFor(now, nativeOutTime, kMinSecondsAway);
  if (away) nativeOutTime = now;
  // A long absence pays at once, and so does an early return that follows an earlier one of the
  // same kind. Leaving at 20 and returning at 22 with a count of 0 shows the retry toast and makes
  // the count 1; the next return is paid however short it is.
  if (away || earlyReturns > 0) {
    Prefs().SetText(reward.flagKey, "true");
    AddCoins(reward.coins);
    ToastMessage(reward.paidToast);
  } else {
    ToastMessage("Must Share With Group, Try Again");
  }
  // Counted after the decision, so a first early return is judged with a count of 0 and does not
  // pay for itself.
  if (!away) ++earlyReturns;
}

// The reward is paid once: with "IsSubscribeChannel" already set (paid, or
// marked by a second early return) a long absence pays nothing more.
void JAllCalls::OnSubscribeReturn(double now) {
  if (AwayFor(now, nativeOutTime, kMinSecondsAway)) {
    nativeOutTime = now;
    // The page is told of each long absence, even when the coins were paid before. It is looked up
    // without Forward, so a missing page is not logged.
    if (FreeCreditCalls* page = ServiceRegistry::freeCredit.Find()) page->SubscribeSuccessfully();
    if (!IsSubscribeChannel()) {
      ToastMessage("You just rewarded 1,000 coins for subscribing our channel");
      AddCoins(1000);
      SetIsSubscribeChannelTo("true");
    }
    JAdsBridge::UpdateCurrencyEvent();
    return;
  }
  // The first early return finds 0 and leaves 1. A later one sets the flag without adding coins,
  // and the reset followed by the increment brings the count back to 1.
  if (subscriptionCount > 0) {
    SetIsSubscribeChannelTo("true");
    JAdsBridge::UpdateCurrencyEvent();
    subscriptionCount = 0;
  }
  ++subscriptionCount;
  ToastMessage("Must subscribe to channel, Try Again");
}

// --- notifications ----------------------------------------------------------------

void JAllCalls::ToastMessage(const std::string& msg) {
  // Without the notification service just the message is lost; the reward methods carry on and
  // still add their coins.
  Forward(ServiceRegistry::notification.Find(), "ToastMessage", kNotification,
          [&msg](NotificationCalls& n) { n.ToastMessage(msg); });
}

}  // namespace sp
