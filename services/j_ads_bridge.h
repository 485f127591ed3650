// JAdsBridge: the static entry points game screens call. Each forwards to
// the facade JAllCalls when it exists and does nothing otherwise.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sp {

class JAdsBridge {
 public:
  // Callback types: no arguments, nothing returned.
  using OnClaimDailyReward = void (*)();
  using UpdateCurrency = void (*)();
  using OnCallBackVideo = void (*)();

  // Static state for the run.
  static inline int count = 0;  // position in the menu-ad cycle
  static inline std::vector<OnClaimDailyReward> onClaimDailyReward;
  static inline std::vector<UpdateCurrency> updateCurrency;
  static inline std::vector<OnCallBackVideo> callBackVideo;
  static inline JAdsBridge* link = nullptr;  // never set

  // Page ad `at` after a delay drawn from [timeRange.first, timeRange.second] s.
  static void ShowAdAt(const std::string& at, std::pair<float, float> timeRange);
  // The menu's cycle: big promo ad, "menu" ad, "menu" ad, then again.
  static void ShowAdvanceAd();
  static void ShowMoreGames();
  static void ShowLeaderboard();
  static void ShowAchievements();
  static void ShowRewardVideo();
  static void ShowCBanner();
  static void ShowBanner();
  static void HideBanner();
  static void ShowExitPage1();
  static void ShowExitPage2();
  static void HideAll();
  static void ToastMsg(const std::string& str);

  // Taking off a receiver that is not on the list changes nothing.
  static void RegisterOnClaimDailyReward(OnClaimDailyReward receiver);
  static void UnregisterOnClaimDailyReward(OnClaimDailyReward receiver);
  static void RegisterUpdateCurrency(UpdateCurrency receiver);
  static void UnregisterUpdateCurrency(UpdateCurrency receiver);
  static void RegisterCallBackVideo(OnCallBackVideo receiver);
  static void UnregisterCallBackVideo(OnCallBackVideo receiver);
  static void UpdateCurrencyEvent();  // every receiver, in registration order
  static void CallBackVideoEvent();

  static void UnlockUpgradeByVideo() {}  // does nothing
  static int GetNVideoCount(int /*indexAt*/, int /*id*/) { return 0; }

  static void ResetRun();            // a fresh run: count 0, lists empty
  static void RegisterClassState();  // count in the dump under "JAdsBridge"
};

}  // namespace sp
