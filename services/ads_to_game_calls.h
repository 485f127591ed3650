// AdsToGameCalls: the game-side receiver the services layer reports to, and
// four forwards to the facade.
#pragma once

namespace sp {

// No concrete receiver exists in this game, so `instance` stays empty; a
// reporter calls an event only when it is not.
class AdsToGameCalls {
 public:
  virtual ~AdsToGameCalls() = default;

  static inline AdsToGameCalls* instance = nullptr;  // the one live receiver, if any

  virtual void OnClaimDailyReward() = 0;
  virtual void OnCallBackSignWithAtlas() = 0;
  virtual void CallBackOnYouTubeSubscripe() = 0;
  virtual void OnCallBackVideo() = 0;

  // Forwards to JAllCalls when the facade exists; nothing otherwise.
  static void ShowLeaderBoard();
  static void ShowAchievements();
  static void ShowMoreGames();
  static void Rate();
};

}  // namespace sp
