// DesktopNotifications: hands a notification to the desktop's notification
// service (freedesktop notifications on the session bus, through libnotify),
// when a session bus and a notification daemon are there.
#pragma once

#include <string>

namespace sp {

class DesktopNotifications {
 public:
  // Connects once; without a session bus or a daemon it stays unavailable.
  explicit DesktopNotifications(const std::string& appName);
  ~DesktopNotifications();
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  bool Available() const { return available_; }
  // True when the desktop took it; false when unavailable or refused.
  bool Show(const std::string& title, const std::string& body);

 private:
  bool available_ = false;
};

}  // namespace sp
