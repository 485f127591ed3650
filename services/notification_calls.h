// What the game asks of local notifications (JNotification implements it).
#pragma once

#include <string>

namespace sp {

class NotificationCalls {
 public:
  virtual ~NotificationCalls() = default;
  virtual void ToastMessage(const std::string& msg) = 0;  // a short toast
  virtual void SetEngagementNotification() = 0;           // the engagement reminders
  // One notification `hours` h + `minute` min + `seconds` s from now on
  // channel `notificationId`.
  virtual void SetNotification(int hours, int minute, int seconds, const std::string& title,
                               const std::string& msg, const std::string& notificationId) = 0;
};

}  // namespace sp
