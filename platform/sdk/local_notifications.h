// The device's local-notification service as the game sees it: channels, a
// notification built and scheduled for a local date-time, and the entries
// still pending. LocalNotificationsSimulator stands in for the phone's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sp {

enum class NotificationImportance { Low, Default, High };
enum class LockScreenVisibility { Secret, Private, Public };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  bool showsBadge = true;
  bool enableLights = false;
  bool enableVibration = true;
  NotificationImportance importance = NotificationImportance::Default;
  bool popUp = true;  // shown over the screen, not only in the tray
  LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;
  std::vector<int> vibrationPattern;  // milliseconds; empty: the device's own
};

struct LocalNotification {
  std::string title;
  std::string body;
  std::string channelId;
  int64_t deliveryTime = 0;  // local wall clock, seconds
  std::optional<int> badgeNumber;
  std::optional<std::string> smallIcon;
  std::optional<std::string> largeIcon;
};

struct PendingNotification {
  int id = 0;
  LocalNotification notification;
  bool reschedule = false;  // delivered again after the device restarts
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  // Registers the channels, in order; notifications go only to these.
  virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
  // A blank notification to fill in; empty when the service cannot make one.
  virtual std::optional<LocalNotification> CreateNotification() = 0;
  // Schedules a copy. Returns its pending entry (valid until the next call),
  // or null when refused: a channel that was never registered.
  virtual PendingNotification* Schedule(const LocalNotification& notification) = 0;
  virtual std::vector<PendingNotification> Pending() const = 0;  // soonest first
};

}  // namespace sp
