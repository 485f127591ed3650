// The game's entry points into the services layer.
#include "services/j_ads_bridge.h"

#include <algorithm>

#include "engine/runtime.h"
#include "services/j_all_calls.h"
#include "services/service_registry.h"

namespace sp {
namespace {

// The live facade, or null after noting the request as missing.
JAllCalls* Facade(const char* request) {
  // Passes game requests on to the services facade and keeps lists of plain function pointers for
  // events coming back. Every forward gets the facade through this one helper, which records a
  // missing one under the request's name, so callers need no check of their own. The menu-ad
  // counter and the receiver lists are static and outlive scene loads, until ResetRun clears them
  // for a fresh run.
  JAllCalls* facade = JAllCalls::instance.get();
  if (!facade) ServiceRegistry::NoteMissing(std::string("JAdsBridge.") + request, "JAllCalls");
  return facade;
}

template <class Receiver>
void Remove(std::vector<Receiver>& list, Receiver receiver) {
  auto found = std::find(list.begin(), list.end(), receiver);
  // Takes off one entry only: a receiver registered twice is still called once after a single
  // removal.
  if (found != list.end()) list.erase(found);
}

template <class Receiver>
void Raise(const std::vector<Receiver>& list) {
  // A copy: a receiver may take itself off while the list is raised.
  const std::vector<Receiver> receivers = list;
  // A receiver removed during this loop is still called in this round, and one added waits for the
  // next. Pointers are called unchecked, so a null must not be registered.
  for (Receiver r : receivers) r();
}

}  // namespace

void JAdsBridge::ShowAdAt(const std::string& at, std::pair<float, float> timeRange) {
  if (JAllCalls* f = Facade("ShowAdAt")) f->ShowAdAt(at, timeRange.first, timeRange.second);
}

void JAdsBridge::ShowAdvanceAd() {
  // The count seen here runs 0, 1, 2, 3; the 3 wraps to 0, giving big ad, menu, menu, then big ad
  // again.
  if (count > 2) count = 0;
  if (count == 0) {
    if (JAllCalls* f = Facade("ShowAdvanceAd")) f->ShowBigAd();
  } else {
    // Equal ends leave no spread, so the delay is 0.45 s. A missing facade is noted here as
    // ShowAdAt, not ShowAdvanceAd.
    ShowAdAt("menu", {0.45f, 0.45f});
  }
  // Advances even when no facade took the request, so the cycle counts calls and not ads shown.
  ++count;
}

void JAdsBridge::ShowMoreGames() {
  if (JAllCalls* f = Facade("ShowMoreGames")) f->ShowMoreGames();
}

void JAdsBridge::ShowLeaderboard() {
  if (JAllCalls* f = Facade("ShowLeaderboard")) f->ShowLeaderboard();
}

void JAdsBridge::ShowAchievements() {
  if (JAllCalls* f = Facade("ShowAchievements")) f->ShowAchivements();
}

void JAdsBridge::ShowRewardVideo() {
  if (JAllCalls* f = Facade("ShowRewardVideo")) f->GiveRewards();
}

void JAdsBridge::ShowCBanner() {
  if (JAllCalls* f = Facade("ShowCBanner")) f->ShowCSmallBanner();
}

void JAdsBridge::ShowBanner() {
  if (JAllCalls* f = Facade("ShowBanner")) f->ShowBanner();
}

void JAdsBridge::HideBanner() {
  if (JAllCalls* f = Facade("HideBanner")) f->HideBanner();
}

void JAdsBridge::ShowExitPage1() {
  if (JAllCalls* f = Facade("ShowExitPage1")) f->ShowExitPage();
}

void JAdsBridge::ShowExitPage2() {
  if (JAllCalls* f = Facade("ShowExitPage2")) f->ShowExitPage2();
}

void JAdsBridge::HideAll() {
  if (JAllCalls* f = Facade("HideAll")) f->HideAll();
}

void JAdsBridge::ToastMsg(const std::string& str) {
  if (JAllCalls* f = Facade("ToastMsg")) f->ToastMessage(str);
}

void JAdsBridge::RegisterOnClaimDailyReward(OnClaimDailyReward receiver) {
  // Duplicates are not filtered, so each registration needs its own removal.
  onClaimDailyReward.push_back(receiver);
}

void JAdsBridge::UnregisterOnClaimDailyReward(OnClaimDailyReward receiver) {
  Remove(onClaimDailyReward, receiver);
}

void JAdsBridge::RegisterUpdateCurrency(UpdateCurrency receiver) {
  updateCurrency.push_back(receiver);
}

void JAdsBridge::UnregisterUpdateCurrency(UpdateCurrency receiver) {
  Remove(updateCurrency, receiver);
}

void JAdsBridge::RegisterCallBackVideo(OnCallBackVideo receiver) {
  callBackVideo.push_back(receiver);
}

void JAdsBridge::UnregisterCallBackVideo(OnCallBackVideo receiver) {
  Remove(callBackVideo, receiver);
}

void JAdsBridge::UpdateCurrencyEvent() {
  Raise(updateCurrency);
}

void JAdsBridge::CallBackVideoEvent() {
  Raise(callBackVideo);
}

void JAdsBridge::ResetRun() {
  count = 0;
  // Receivers registered before this point are lost, so registration has to follow the reset.
  onClaimDailyReward.clear();
  updateCurrency.clear();
  callBackVideo.clear();
}

void JAdsBridge::RegisterClassState() {
  RegisterStatics("JAdsBridge", [](FieldVisitor& v) { v.Field("count", count); });
}

}  // namespace sp
