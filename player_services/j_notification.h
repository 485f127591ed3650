// JNotification: the game's local reminder notifications and its toasts. It
// registers two channels with the local-notification service of its
// `manager` object, schedules the three engagement reminders once per arming
// ("IsNotificationSet" 0 arms them) and single notifications on request. The
// remote switch `showNotification` gates every scheduling call; toasts always
// show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "platform/sdk/local_notifications.h"
#include "services/notification_calls.h"

namespace sp {

class JNotification : public ComponentOf<JNotification>, public NotificationCalls {
 public:
  static constexpr const char* kClassName = "JNotification";

  static inline ComponentRef<JNotification> instance;  // the live object; set in Created
  // Reads the remote configuration's `showNotification`; the service
  // wiring fills it, since the configuration lives in a higher layer.
  // Unset reads as false.
  static inline bool (*showNotification)() = nullptr;

  ObjectRef manager;  // the object holding the LocalNotifications service
  static constexpr const char* rewardID = "game_reward";
  static constexpr const char* engageMentID = "game_engagement";
  bool isInitialize = false;  // the channels are registered

  void Created() override;
  void Destroyed() override;
  // "InitializeNotification", sent by the ad display handler at start-up.
  bool Message(std::string_view name) override;
  void Fields(FieldVisitor& v) override;

  void InitializeNotification();
  void SetEngagementNotification() override;
  void SetNotification(int hours, int minute, int seconds, const std::string& title,
                       const std::string& msg, const std::string& notificationId) override;
  // `deliveryTime`: local wall clock, seconds. An empty `channelId` delivers
  // on "game_reward".
  void SendNotification(const std::string& title, const std::string& body, int64_t deliveryTime,
                        std::optional<int> badgeNumber, bool reschedule,
                        const std::string& channelId, std::optional<std::string> smallIcon,
                        std::optional<std::string> largeIcon);
  void ToastMessage(const std::string& msg) override;

 private:
  static bool SwitchOn();
  LocalNotifications* Service() const;
};

}  // namespace sp
