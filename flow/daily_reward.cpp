// The daily-reward panel: opening, claim steps, payment and the day cycle.
#include "flow/daily_reward.h"

#include <algorithm>
#include <cstdint>

#include "flow/common/tap_handler.h"
#include "flow/heart_beat_animation_effect.h"
#include "services/ads_to_game_calls.h"
#include "services/game_data.h"
#include "services/j_ads_bridge.h"
#include "services/service_registry.h"

namespace sp {
namespace {

// Opens a panel on the GainSomethingByTime message, lights the button of the stored day and pays
// the coins when that button is tapped. Step finds the tapped button and passes its amount to
// OnClaimReward, which runs ClaimedNow for the claim steps and then adds the coins. ClaimedNow
// moves the day on, asks for the timer to be re-armed, sets the reminders and shrinks the panel.
// isLoadedPanel guards the opening and isClaimed the claim, so a repeated message or tap has no
// effect.
constexpr int kDays = 4;
constexpr double kClaimDelay = 1;  // seconds before AnimateToUP claims

TweenDesc PanelTween(Vec3 scale) {
  return {.target = scale, .duration = 0.25, .delay = 0.12, .ease = Ease::InCirc};
}

}  // namespace

void DailyReward::Step() {
  if (!isLoadedPanel) return;
  const ObjectRef hit = TapHandler::TappedControl();
  if (!hit) return;
  for (size_t i = 0; i < claimButton.size(); ++i) {
    GameObject* button = claimButton[i].get();
    // The comparison comes first for a reason: hit is not empty here, so a match also means button
    // is not null and its collider can be read.
    if (claimButton[i] != hit || !button->collider || !button->collider->enabled) continue;
    if (i < claimCoins.size())
      OnClaimReward(claimCoins[i]);
    else
      Log("DailyReward: claim button " + std::to_string(i) + " has no coin amount; nothing paid");
    return;
  }
}

bool DailyReward::Message(std::string_view name) {
  if (name != "GainSomethingByTime") return false;
  GainSomethingByTime();
  return true;
}

void DailyReward::GainSomethingByTime() {
  if (isLoadedPanel) return;
  isGain = true;
  isLoadedPanel = true;
  // The buttons are set before the panel becomes active, so it appears with today's one already
  // lit.
  SetDailyRewardPanel();
  LoadRewardPanel();
}

// isClaimed has to be tested here as well as in ClaimedNow, which returns nothing to tell a first
// claim from a repeated one; without the test each further tap would pay again. The product is
// formed in 64 bits, so a large amount times vipBonus does not overflow an int.
void DailyReward::OnClaimReward(int coins) {
  if (isClaimed) return;
  ClaimedNow();
  // A balance near the top of the 32-bit range stops there instead of wrapping
  // to a negative number.
  GameData::SetCoins(SaturatingAdd(GameData::GetCoins(), int64_t{coins} * GameData::vipBonus));
  // Sent after the new balance is stored, because receivers such as CoinsLabel read it again in
  // answer to this event.
  JAdsBridge::UpdateCurrencyEvent();
}

Routine DailyReward::AnimateToUP() {
  co_await WaitSeconds{kClaimDelay};
  ClaimedNow();
}

void DailyReward::ClaimedNow() {
  if (isClaimed) return;
  isClaimed = true;
  // On day 4 this passes 5, which SetDay stores as 1, and so the cycle starts over.
  SetDay(GetDay() + 1);
  if (!gameObject().SendMessage("StartNextTime"))
    Log("DailyReward on \"" + gameObject().name + "\": no SubTimer to re-arm");
  isGain = false;
  if (AdsToGameCalls::instance) AdsToGameCalls::instance->OnClaimDailyReward();
  if (NotificationCalls* notification = ServiceRegistry::notification.Find()) {
    Prefs().SetInt(GameData::kIsNotificationSet, 0);
    notification->SetNotification(24, 0, 0, "Today Reward",
                                  "Today Reward is available Tap to play and claim", "game_reward");
    notification->SetEngagementNotification();
  }
  UnLoadRewardPanel();
}

// Turns every position off, up to the longer of the two lists, before lighting one, so two days
// are not lit together. The day is used directly as the index: day 3 lights position 3, and day 4
// needs lists of 5.
void DailyReward::SetDailyRewardPanel() {
  const size_t positions = std::max(claimButton.size(), todaySymbol.size());
  for (size_t i = 0; i < positions; ++i) SetToday(i, false);
  const auto day = static_cast<size_t>(GetDay());
  if (day >= claimButton.size() || day >= todaySymbol.size())
    Log("DailyReward: day " + std::to_string(day) + " has no claim button or marker; needs " +
        std::to_string(kDays + 1) + " positions");
  SetToday(day, true);
}

// Each list is checked on its own, so they may differ in length, and empty references or missing
// parts are skipped.
void DailyReward::SetToday(size_t position, bool today) {
  if (position < claimButton.size())
    if (GameObject* button = claimButton[position].get()) {
      if (button->collider) button->collider->enabled = today;
      if (auto* pulse = button->GetComponent<HeartBeatAnimationEffect>()) pulse->enabled = today;
      if (ObjectRef shine = button->FindChild("Shine")) shine->SetActive(today);
    }
  if (position < todaySymbol.size())
    if (GameObject* marker = todaySymbol[position].get()) marker->SetActive(today);
}

void DailyReward::LoadRewardPanel() {
  if (!panel) return;
  panel->SetActive(true);
  TweenScale(panel, PanelTween({1, 1, 1}));
}

void DailyReward::UnLoadRewardPanel() {
  if (panel) TweenScale(panel, PanelTween({0, 0, 0}));  // stays active at zero size
}

// Any stored value outside the cycle (an edited or damaged store) restarts it
// at day 1, so the panel always lights a real button.
int DailyReward::GetDay() {
  // A save without the key starts at day 1.
  const int day = Prefs().GetInt(GameData::kGameDay, 1);
  if (day >= 1 && day <= kDays) return day;
  Log("DailyReward: \"GameDay\" " + std::to_string(day) + " is outside 1 to 4; using 1");
  return 1;
}

void DailyReward::SetDay(int day) {
  Prefs().SetInt(GameData::kGameDay, day >= 1 && day <= kDays ? day : 1);
}

void DailyReward::Fields(FieldVisitor& v) {
  v.Field("panel", panel);
  v.Field("claimButton", claimButton);
  v.Field("todaySymbol", todaySymbol);
  v.Field("messageToVisit", messageToVisit);
  v.Field("isClaimed", isClaimed);
  v.Field("isGain", isGain);
  v.Field("isLoadedPanel", isLoadedPanel);
  v.Field("claimCoins", claimCoins);
}

}  // namespace sp
