// LocalNotificationsSimulator: the stand-in for the phone's local-notification
// service. It keeps its channels and pending entries for the run, reports each
// scheduled entry as {"kind":"notification","channel":...,"title":...,
// "body":...,"at":"YYYY-MM-DD HH:MM:SS"}, and once the wall clock reaches an
// entry it delivers it as {"kind":"notification_shown",...} (the window shows
// those on the desktop) and drops it from the pending list.
//
// Driver: "sdk notifications" lists the pending entries as one
// {"kind":"pending_notifications","count":N} and one
// {"kind":"pending_notification","id":...,"channel":...,"title":...,"body":...,
// "at":...,"reschedule":...} each; "sdk notifications create off" makes the
// service refuse to create notifications ("on" again to allow).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/sdk/local_notifications.h"

namespace sp {

class LocalNotificationsSimulator : public ComponentOf<LocalNotificationsSimulator>,
                                    public LocalNotifications {
 public:
  static constexpr const char* kClassName = "LocalNotificationsSimulator";

  static inline ComponentRef<LocalNotificationsSimulator> instance;  // set in Created

  bool canCreate = true;  // false: CreateNotification gives none

  void Created() override;  // also registers "sdk notifications" for the run
  void Destroyed() override;
  void Step() override;  // delivers the entries that fell due
  void Fields(FieldVisitor& v) override;

  void Initialize(const std::vector<NotificationChannel>& channels) override;
  std::optional<LocalNotification> CreateNotification() override;
  PendingNotification* Schedule(const LocalNotification& notification) override;
  std::vector<PendingNotification> Pending() const override;

  static std::string Command(const std::string& args);  // the driver's "sdk notifications"

 private:
  bool HasChannel(const std::string& id) const;
  void ListPending() const;

  std::vector<NotificationChannel> channels_;
  std::vector<PendingNotification> pending_;  // soonest first; equal times in scheduling order
  int nextId_ = 1;
};

}  // namespace sp
