// What the facade asks of local notifications (JNotification implements it).
#pragma once

#include <string>

namespace sp {

class NotificationCalls {
 public:
  virtual ~NotificationCalls() = default;
  virtual void ToastMessage(const std::string& msg) = 0;  // a short toast
};

}  // namespace sp
