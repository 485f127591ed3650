// SubscribeButton: a subscribe-to-the-channel button for any screen. A tap
// sends the player to the channel through the facade, whose focus-return
// check pays the reward; the button disables itself once the subscription is
// rewarded (at its start, or when the free-credit page reports it).
#pragma once

#include "engine/engine.h"

namespace sp {

class SubscribeButton : public ComponentOf<SubscribeButton> {
 public:
  static constexpr const char* kClassName = "SubscribeButton";

  void Started() override;    // starts listening to JFreeCredit::OnSubscribed
  void Step() override;       // a tap on its own button
  void Destroyed() override;  // stops listening

  void SubscribeNow();
  void OnSubscribed();

 private:
  bool listening_ = false;
};

}  // namespace sp
