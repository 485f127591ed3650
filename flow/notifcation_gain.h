// NotifcationGain: keeps the engagement reminders scheduled. On the first run
// and whenever the SubTimer on its object falls due it re-arms them
// ("IsNotificationSet" 0), asks JNotification to schedule them, and restarts
// the timer.
#pragma once

#include <string_view>

#include "engine/engine.h"

namespace sp {

class NotifcationGain : public ComponentOf<NotifcationGain> {
 public:
  static constexpr const char* kClassName = "NotifcationGain";

  void Started() override;
  bool Message(std::string_view name) override;

  void GainSomethingByTime();
};

}  // namespace sp
