// The free-credit page: its buttons, its focus-return check, button states.
#include "player_services/j_free_credit.h"

#include "flow/common/tap_handler.h"
#include "platform/sdk/open_url.h"
#include "player_services/button_state.h"
#include "services/config/j_ads.h"
#include "services/j_all_calls.h"
#include "services/service_registry.h"

namespace sp {
namespace {

// A toast when the notifications object is present; the reward applies regardless.
void Toast(const std::string& text) {
  if (NotificationCalls* notifications = ServiceRegistry::notification.Find())
    notifications->ToastMessage(text);
}

bool AwayFor(double now, double leftAt, double seconds) {
  return JAllCalls::AwayFor(now, leftAt, seconds);
}

}  // namespace

void JFreeCredit::AddOnSubscribed(const void* owner, std::function<void()> call) {
  // The owner is only ever compared, never dereferenced. Adding the same owner twice keeps two
  // entries, and both are called.
  OnSubscribed.push_back({owner, std::move(call)});
}

void JFreeCredit::RemoveOnSubscribed(const void* owner) {
  // Takes off every entry of this owner at once; an owner that was never added changes nothing.
  std::erase_if(OnSubscribed, [owner](const Listener& l) { return l.owner == owner; });
}

void JFreeCredit::Started() {
  instance = {self()};
  CheckCreditStuff();
}

void JFreeCredit::Destroyed() {
  if (instance.get() == this) instance = {};
}

void JFreeCredit::Fields(FieldVisitor& v) {
  v.Field("subscribeYT", subscribeYT);
  v.Field("signInF", signInF);
  v.Field("watchBtn", watchBtn);
  v.Field("signInGS", signInGS);
  v.Field("shareNormal", shareNormal);
  v.Field("shareGroup", shareGroup);
  v.Field("pageCamera", pageCamera);
  v.Field("youTubeVideoUrl", youTubeVideoUrl);
  v.Field("freeCreditType", freeCreditType);
  v.Field("nativeOutTime", nativeOutTime);
  v.Field("subscriptionCount", subscriptionCount);
}

// Handles at most one button per step. The tap is turned into an object through the page's camera,
// and a hit on a disabled button ends here. Sign-in and sharing also need the live facade, and
// without it their taps do nothing.
void JFreeCredit::Step() {
  if (!pageCamera) return;
  const std::optional<Vec2> point = TapHandler::TappedPoint();
  const ObjectRef hit = point ? Raycast(*point, CameraViewOf(pageCamera)) : ObjectRef{};
  if (!hit || !ButtonState::Interactable(hit)) return;
  JAllCalls* calls = JAllCalls::instance.get();
  if (hit == subscribeYT)
    OnYoutubeSubscribeBy();
  else if (hit == watchBtn)
    WatchYouTubeVideo();
  else if (hit == signInGS && calls)
    calls->SignInAtlas();
  else if (hit == shareNormal && calls)
    calls->WhatsAppNormalShareToGetCoins();
  else if (hit == shareGroup && calls)
    calls->WhatsAppGroupShareToGetCoins();
}

// Nothing waits for the player's return from a page that did not open.
void JFreeCredit::OnYoutubeSubscribeBy() {
  if (!OpenUrl(JAds::youTubeSubUrl())) return;
  freeCreditType = "YouTubeBy";
  // The type and the time are a pair: FocusChanged picks the reward by the type, and the time away
  // is measured from this moment.
  nativeOutTime = Time();
}

void JFreeCredit::WatchYouTubeVideo() {
  // An empty list has no valid index, so it must be caught before the random pick below.
  if (youTubeVideoUrl.empty()) {
    Log("JFreeCredit: no video addresses on the page; nothing to watch");
    return;
  }
  const std::string& video = youTubeVideoUrl[static_cast<size_t>(
      RandomRange(0, static_cast<int>(youTubeVideoUrl.size())))];
  if (!OpenUrl(video)) return;
  nativeOutTime = Time();
  freeCreditType = "YouTubeVideo";
}

// No button is ever made interactable again.
void JFreeCredit::CheckCreditStuff() {
  // Each flag is read afresh from the facade, so this can be called as often as needed. The watch
  // button has no flag here and stays open, as its reward can be earned repeatedly.
  if (JAllCalls::IsSignInFacebookCreditGet()) ButtonState::Disable(signInF);
  if (JAllCalls::IsSignInAtlasCreditGet()) ButtonState::Disable(signInGS);
  if (JAllCalls::IsSubscribeChannel()) ButtonState::Disable(subscribeYT);
  if (JAllCalls::IsWhatsAppNormalCreditGet()) ButtonState::Disable(shareNormal);
  if (JAllCalls::IsWhatsAppGroupCreditGet()) ButtonState::Disable(shareGroup);
}

void JFreeCredit::SubscribeSuccessfully() {
  const std::vector<Listener> listeners = OnSubscribed;  // a listener may take itself off
  for (const Listener& l : listeners)
    if (l.call) l.call();
}

void JFreeCredit::FocusChanged(bool focused) {
  // Losing focus is ignored; only the return is judged.
  if (!focused) return;
  const double now = Time();
  if (freeCreditType == "YouTube" || freeCreditType == "YouTubeBy")
    OnSubscribeReturn(now);
  else if (freeCreditType == "YouTubeVideo")
    OnVideoReturn(now);
  // Clearing the type ends the trip, paid or not, so a later focus change cannot pay for it again.
  // The button check comes last so that it sees a reward recorded just above.
  freeCreditType = "";
  CheckCreditStuff();
}

void JFreeCredit::OnSubscribeReturn(double now) {
  // Either a long enough absence or one earlier quick return pays. For example, a player back
  // after 1 second is told to try again and the count becomes 1; the next return pays even if it
  // is just as quick.
  if (AwayFor(now, nativeOutTime, kSubscribeSeconds) || subscriptionCount > 0) {
    nativeOutTime = now;
    JAllCalls::SetIsSubscribeChannelTo("true");
    Toast("You just rewarded 1,000 coins for subscribing our channel");
    JAllCalls::AddCoins(1000);
    return;
  }
  ++subscriptionCount;
  Toast("Must subscribe to channel, Try Again");
}

void JFreeCredit::OnVideoReturn(double now) {
  // Unlike the subscribe reward, there is no allowance for an earlier quick return. Leaving at 100
  // and returning at 115 gives only the toast, while returning at 125 pays.
  if (!AwayFor(now, nativeOutTime, kVideoSeconds)) return Toast("Must watch a video, Try again");
  nativeOutTime = now;
  Toast("You just rewarded 50 coins for subscribing our channel");
  JAllCalls::AddCoins(50);
}

}  // namespace sp
