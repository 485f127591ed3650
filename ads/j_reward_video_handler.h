// JRewardVideoHandler: the receiving end of the third ad network's event
// texts, which it turns into the same reward report as the other networks.
#pragma once

#include <string>

#include "engine/engine.h"

namespace sp {

class JRewardVideoHandler : public ComponentOf<JRewardVideoHandler> {
 public:
  static constexpr const char* kClassName = "JRewardVideoHandler";

  static inline ComponentRef<JRewardVideoHandler> instance;  // set in Created

  void Created() override;  // also takes the network's event texts
  void Destroyed() override;

  void ShowRewardedAdMeridian();  // the main network's rewarded video, through the facade
  bool ShowInterstitailAdMeridian() { return false; }
  void onMeridianEventReceived(const std::string& ev);
};

}  // namespace sp
