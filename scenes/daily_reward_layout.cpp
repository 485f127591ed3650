// Daily reward on the menu: data only.
#include "scenes/daily_reward_layout.h"

#include <memory>
#include <string>
#include <vector>

#include "flow/coins_label.h"
#include "flow/daily_reward.h"
#include "flow/heart_beat_animation_effect.h"
#include "flow/notifcation_gain.h"
#include "flow/sub_timer.h"
#include "scenes/screen_parts.h"

namespace sp {
namespace {

// Coins by day. The amounts climb each day and day 4 doubles day 3, so coming
// back every day pays more than coming back now and then, and the cycle ends
// on the gift worth waiting for; one cycle (600) is about what a sign-in,
// share or subscribe reward pays together.
constexpr int kDayCoins[] = {50, 100, 150, 300};

constexpr Color kInk{0.35f, 0.2f, 0.1f, 1};  // dark on the cards' cream
constexpr Vec3 kCornerAt{6.2f, -3.7f, 0};    // bottom right, clear of the menu's buttons

std::unique_ptr<SubTimer> Timer(const std::string& key, int hours, std::vector<ObjectRef> labels) {
  auto timer = std::make_unique<SubTimer>();
  timer->timeText = std::move(labels);
  timer->prefString = key;
  timer->dicKeyType = key;
  timer->keys = {key};
  timer->text = "{0}";
  timer->useTextSystem = !timer->timeText.empty();
  timer->updateDelay = 1;
  timer->hoursToGo = hours;
  timer->minuteToGo = 0;
  timer->secondsToGo = 0;
  return timer;
}

// The countdown with the balance beside it; returns the countdown label.
ObjectRef AddCorner() {
  ObjectRef corner = AddPicture("DailyRewardCorner", "panel_dark", kCornerAt, {4.8f, 2});
  AddPicture("DailyGiftIcon", "icon_gift", {-1.8f, 0.35f, -0.05f}, {0.8f, 0.8f}, corner);
  AddText("DailyRewardCaption", "Next gift", {0.3f, 0.6f, -0.05f}, 0.35f, corner);
  ObjectRef time = AddText("DailyRewardTime", "", {0.3f, 0.1f, -0.05f}, 0.5f, corner);
  AddPicture("CoinsIcon", "icon_coin", {-1.8f, -0.55f, -0.05f}, {0.6f, 0.6f}, corner);
  ObjectRef coins = AddText("CoinsBalance", "", {0.3f, -0.55f, -0.05f}, 0.4f, corner);
  coins->label->maxWidth = 3.4f;
  coins->Attach(std::make_unique<CoinsLabel>());
  return time;
}

struct PanelParts {
  ObjectRef panel;
  std::vector<ObjectRef> claimButton{ObjectRef{}};  // position 0 is never today
  std::vector<ObjectRef> todaySymbol{ObjectRef{}};
};

PanelParts AddPanelParts() {
  PanelParts parts;
  // Closed until the timer falls due: inactive at zero size.
  parts.panel = AddPanel("DailyRewardPanel", {0, 0, kPanelZ}, {14, 7}, false);
  parts.panel->localScale = {0, 0, 0};
  AddText("DailyRewardTitle", "Daily Reward", {0, 2.7f, kOnPanelZ}, 0.8f, parts.panel);
  for (int day = 1; day <= 4; ++day) {
    const std::string n = std::to_string(day);
    const Vec3 at{-4.95f + 3.3f * static_cast<float>(day - 1), -0.4f, kOnPanelZ};
    ObjectRef button = AddButton("ClaimDay" + n, "reward_card", at, {2.8f, 3.4f}, "", parts.panel);
    button->collider->enabled = false;
    AddText("ClaimDayTitle" + n, "Day " + n, {0, 0.95f, -0.05f}, 0.42f, button)->label->color =
        kInk;
    // The gold coin is the reward coins' sign on every screen.
    AddPicture("ClaimDayCoin" + n, "icon_coin", {-0.6f, 0.15f, -0.05f}, {0.6f, 0.6f}, button);
    ObjectRef amount = AddText("ClaimDayAmount" + n, std::to_string(kDayCoins[day - 1]),
                               {0.25f, 0.15f, -0.05f}, 0.5f, button);
    amount->label->color = kInk;
    amount->label->align = Label::Align::Left;
    auto pulse = std::make_unique<HeartBeatAnimationEffect>();
    pulse->enabled = false;
    button->Attach(std::move(pulse));
    // Shown on today's card alone, with its "Claim" bar.
    ObjectRef shine = AddPicture("Shine", "sparkle", {0, 0, 0.05f}, {3.4f, 4}, button);
    ObjectRef bar =
        AddPicture("ClaimBar" + n, "button_green", {0, -1.1f, -0.2f}, {2.25f, 0.6f}, shine);
    AddText("ClaimCaption" + n, "Claim", {0, 0.03f, -0.05f}, 0.32f, bar);
    shine->SetActive(false);
    ObjectRef today =
        AddPicture("Today" + n, "icon_star", {at.x, 1.75f, kOnPanelZ}, {0.9f, 0.9f}, parts.panel);
    today->SetActive(false);
    parts.claimButton.push_back(button);
    parts.todaySymbol.push_back(today);
  }
  return parts;
}

}  // namespace

void AddDailyReward() {
  const ObjectRef time = AddCorner();
  PanelParts parts = AddPanelParts();

  // The first-run set-up writes "DailyReward" with the time of the first
  // start, so the first visit to the menu finds the gift due.
  ObjectRef daily = AddGroup("DailyReward", {0, 0, 0});
  daily->Attach(Timer("DailyReward", 24, {time}));
  auto reward = std::make_unique<DailyReward>();
  reward->panel = parts.panel;
  reward->claimButton = parts.claimButton;
  reward->todaySymbol = parts.todaySymbol;
  reward->claimCoins = {0, kDayCoins[0], kDayCoins[1], kDayCoins[2], kDayCoins[3]};
  daily->Attach(std::move(reward));

  // A new set of engagement reminders every 6 hours, when the last of the
  // previous set (1, 3 and 6 hours) has gone out.
  ObjectRef reminders = AddGroup("EngagementReminders", {0, 0, 0});
  reminders->Attach(Timer("EngagementNextTime", 6, {}));
  reminders->Attach(std::make_unique<NotifcationGain>());
}

}  // namespace sp
