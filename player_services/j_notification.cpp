// Channels, engagement reminders, single notifications and toasts.
#include "player_services/j_notification.h"

#include "platform/sdk/native_bridge.h"

namespace sp {
namespace {

// GameData's key (flow sits above this layer): 1 while the reminders are scheduled.
constexpr const char* kIsNotificationSet = "IsNotificationSet";

NotificationChannel Channel(const char* id, const char* name, const char* description) {
  // Badge on, no light, vibration on, normal importance, pop-up, public on the
  // lock screen, the device's vibration: the struct's defaults.
  return {.id = id, .name = name, .description = description};
}

struct Reminder {
  int hours;
  const char* title;
  const char* body;
};

constexpr Reminder kEngagementReminders[] = {
    {1, "More Customer!", "Customers are waiting "},
    {3, "Get More Reward!", "Play now to get more rewards"},
    {6, "Hi Again!", "The burger is ready! Tap to serve"},
};

int64_t FromNow(int hours, int minutes, int seconds) {
  // Hours and minutes are widened before multiplying, so a large delay does not overflow int. One
  // hour and 30 minutes gives the present time plus 5400 seconds.
  return WallClockNow() + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds;
}

}  // namespace

void JNotification::Created() {
  instance = {self()};
}

void JNotification::Destroyed() {
  if (instance.get() == this) instance = {};
}

// Lets the set-up be started by name. Any other name returns false and has no effect.
bool JNotification::Message(std::string_view name) {
  if (name != "InitializeNotification") return false;
  InitializeNotification();
  return true;
}

void JNotification::Fields(FieldVisitor& v) {
  v.Field("manager", manager);
  // The visitor is given copies, so a change it makes to either id stays in these locals.
  std::string reward = rewardID, engagement = engageMentID;
  v.Field("rewardID", reward);
  v.Field("engageMentID", engagement);
  v.Field("isInitialize", isInitialize);
}

void JNotification::InitializeNotification() {
  // Repeated calls are harmless once set-up has succeeded. When the switch is off or the service
  // is missing, the flag stays false, and a later call tries again.
  if (isInitialize || !SwitchOn()) return;
  LocalNotifications* service = Service();
  if (!service) {
    Log("JNotification: no notification service on the manager object; nothing is scheduled");
    return;
  }
  service->Initialize({Channel(rewardID, "Rewards", "Reward Notification"),
                       Channel(engageMentID, "Default", "Default Notification")});
  isInitialize = true;
}

void JNotification::SetEngagementNotification() {
  if (!SwitchOn()) return;
  if (!isInitialize) InitializeNotification();
  // The stored key keeps the reminders from being scheduled twice: once it is non-zero, later
  // calls stop here until something sets it back to 0.
  if (Prefs().GetInt(kIsNotificationSet, 0) != 0) return;
  Prefs().SetInt(kIsNotificationSet, 1);
  // Each delay counts from this call, not from the reminder before it. Called at noon, the three
  // are due at about 13:00, 15:00 and 18:00.
  for (const Reminder& r : kEngagementReminders)
    SendNotification(r.title, r.body, FromNow(r.hours, 0, 0), std::nullopt, false, engageMentID,
                     std::nullopt, std::nullopt);
}

void JNotification::SetNotification(int hours, int minute, int seconds, const std::string& title,
                                    const std::string& msg, const std::string& notificationId) {
  if (!SwitchOn()) return;
  if (!isInitialize) InitializeNotification();
  // The three numbers are a delay, not a time of day: 0, 10, 0 means 600 seconds from now.
  SendNotification(title, msg, FromNow(hours, minute, seconds), std::nullopt, false, notificationId,
                   std::nullopt, std::nullopt);
}

void JNotification::SendNotification(const std::string& title, const std::string& body,
                                     int64_t deliveryTime, std::optional<int> badgeNumber,
                                     bool reschedule, const std::string& channelId,
                                     std::optional<std::string> smallIcon,
                                     std::optional<std::string> largeIcon) {
  LocalNotifications* service = Service();
  // A missing service and a service that creates nothing both end as an empty optional, so one
  // test covers them. Past it, service is known to be non-null.
  std::optional<LocalNotification> n = service ? service->CreateNotification() : std::nullopt;
  if (!n) return;
  n->title = title;
  n->body = body;
  // A caller that names no channel gets the reward channel.
  n->channelId = channelId.empty() ? rewardID : channelId;
  n->deliveryTime = deliveryTime;
  n->smallIcon = std::move(smallIcon);
  n->largeIcon = std::move(largeIcon);
  // Without a number, the badge stays as the service created it.
  if (badgeNumber) n->badgeNumber = badgeNumber;
  // The flag belongs to the pending entry, not to the notification, so it can be set only after
  // scheduling, and only if an entry came back.
  if (PendingNotification* entry = service->Schedule(*n)) entry->reschedule = reschedule;
}

void JNotification::ToastMessage(const std::string& msg) {
  NativeBridge::ShowToast(msg);
}

bool JNotification::SwitchOn() {
  // An unset switch counts as off; testing it first avoids calling an empty function.
  return showNotification && showNotification();
}

LocalNotifications* JNotification::Service() const {
  GameObject* o = manager.get();
  // The service is looked up on each use and not kept, so a manager object that has gone gives
  // null here, not a stale pointer.
  return o ? o->GetComponent<LocalNotifications>() : nullptr;
}

}  // namespace sp
