// JVistaAds: the video ad network's adapter — its "display" and "video"
// placements, the rewarded placement with the network order of the
// rewarded-video request, and the reward report that every network's
// finished rewarded video ends in.
#pragma once

#include <string>

#include "ads/vista_ads_calls.h"
#include "engine/engine.h"

namespace sp {

class JVistaAds : public ComponentOf<JVistaAds>, public VistaAdsCalls {
 public:
  static constexpr const char* kClassName = "JVistaAds";

  static inline ComponentRef<JVistaAds> instance;  // set in Created

  std::string zoneId = "rewardedVideo";  // the rewarded placement
  std::string gameId;                    // from JAds.vistaAndroidId
  bool isInitialized = false;

  void Created() override;
  void Destroyed() override;
  void Fields(FieldVisitor& v) override;

  void Initialize() override;
  bool ShowInterstialAd() override;       // the "display" placement
  bool ShowInterstialVideoAd() override;  // the "video" placement
  void ShowAds() override;                // the rewarded placement, without a reward
  void GiveRewardsByVista() override;     // the rewarded-video request
  void GiveRewards() override { GiveRewardsByVista(); }
  // The reward report: the message "OnCallBackVideo" to the scene's game
  // controller (tag "GameController"), if one answers; dropped (and logged)
  // otherwise. An effect {"kind":"reward_report","delivered":...} either way.
  void GiveSomeReward();
  bool isReadyAds();  // the network's default placement is ready

 private:
  bool ShowPlacement(const char* placement);  // shown without a reward
  void ShowRewardedVideo();                   // zoneId; a finished one reports
};

}  // namespace sp
