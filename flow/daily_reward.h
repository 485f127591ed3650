// DailyReward: the daily-reward panel. When the SubTimer on its object falls
// due the panel opens with today's claim button lit; a claim pays coins into
// "Coins", moves the four-day cycle on ("GameDay" 1 -> 2 -> 3 -> 4 -> 1),
// re-arms the timer and schedules the reminder notifications. The panel opens
// at most once per life of this object.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace sp {

class DailyReward : public ComponentOf<DailyReward> {
 public:
  static constexpr const char* kClassName = "DailyReward";

  ObjectRef panel;
  // Addressed by day number 1 to 4; position 0 is never today. A button is
  // clickable while its collider is on; its animation is its
  // HeartBeatAnimationEffect and its shine the child "Shine".
  std::vector<ObjectRef> claimButton;
  std::vector<ObjectRef> todaySymbol;  // today markers, addressed the same way
  std::string messageToVisit = "Visit daily to claim your daily rewards ";
  bool isClaimed = false;      // this opening's reward has been claimed
  bool isGain = false;         // open for a reward; cleared on claim
  bool isLoadedPanel = false;  // opened once by this object
  // What each claim button passes to OnClaimReward, by the same positions.
  std::vector<int> claimCoins;

  void Step() override;  // a tap on a clickable claim button claims
  bool Message(std::string_view name) override;
  void Fields(FieldVisitor& v) override;

  void GainSomethingByTime();
  void OnClaimReward(int coins);
  Routine AnimateToUP();  // the claim steps after 1 s, without payment
  void ClaimedNow();
  void SetDailyRewardPanel();
  void LoadRewardPanel();
  void UnLoadRewardPanel();

  static int GetDay();  // "GameDay", 1 to 4
  static void SetDay(int day);

 private:
  void SetToday(size_t position, bool today);
};

}  // namespace sp
