// The stand-in notification service: channels, pending entries, delivery.
#include "platform/sdk/local_notifications_simulator.h"

#include <algorithm>

namespace sp {
namespace {

// Shared by the effects for scheduling, showing and listing, so all three describe a notification
// with the same fields.
Effect EntryEffect(const char* kind, const LocalNotification& n) {
  return {kind,
          {{"channel", n.channelId},
           {"title", n.title},
           {"body", n.body},
           {"at", FormatDateTime(n.deliveryTime)}}};
}

}  // namespace

// Makes this service the one that the static Command reaches through `instance`.
void LocalNotificationsSimulator::Created() {
  instance = {self()};
  RegisterDriverCommand("sdk notifications", Command);
}

void LocalNotificationsSimulator::Destroyed() {
  // Clears the handle only if it still leads here, so a service that has taken over since stays in
  // place.
  if (instance.get() == this) instance = {};
}

// Delivers by the wall clock: with entries at 90, 100 and 110 and the clock at 100, the first two
// are shown and the third stays. Entries that came due between two steps are shown together,
// soonest first.
void LocalNotificationsSimulator::Step() {
  const int64_t now = WallClockNow();
  // Pending entries are soonest first, so the due ones lead the list.
  auto firstLater = std::find_if(pending_.begin(), pending_.end(), [now](const auto& p) {
    return p.notification.deliveryTime > now;
  });
  for (auto it = pending_.begin(); it != firstLater; ++it)
    EmitEffect(EntryEffect("notification_shown", it->notification));
  // Erased only after the loop, because erasing makes the iterators into pending_ invalid.
  pending_.erase(pending_.begin(), firstLater);
}

// Only canCreate is handed over as the member itself. The channel ids and the pending count are
// local values made for the visitor.
void LocalNotificationsSimulator::Fields(FieldVisitor& v) {
  v.Field("canCreate", canCreate);
  std::vector<std::string> channelIds;
  for (const auto& c : channels_) channelIds.push_back(c.id);
  v.Field("channels", channelIds);
  int pending = static_cast<int>(pending_.size());
  v.Field("pending", pending);
}

// Adds to the known channels: one that is missing from a later list stays registered, and one with
// a known id is replaced where it stands.
void LocalNotificationsSimulator::Initialize(const std::vector<NotificationChannel>& channels) {
  for (const NotificationChannel& c : channels) {
    auto same = std::find_if(channels_.begin(), channels_.end(),
                             [&c](const NotificationChannel& known) { return known.id == c.id; });
    if (same == channels_.end())
      channels_.push_back(c);
    else
      *same = c;  // registering a channel again updates it, as a phone does
  }
  // Names the channels of this call, not all those known.
  std::string ids;
  for (const auto& c : channels) ids += (ids.empty() ? "" : ",") + c.id;
  EmitEffect({"sdk", {{"sdk", "notifications"}, {"call", "initialize"}, {"channels", ids}}});
}

std::optional<LocalNotification> LocalNotificationsSimulator::CreateNotification() {
  // Steered by "create off". Schedule does not look at this switch, so a notification made earlier
  // can still be scheduled.
  if (!canCreate) return std::nullopt;
  return LocalNotification{};
}

// Refuses before it takes an id, so refused notifications leave no gaps in the numbering. A
// delivery time in the past is accepted and comes due at the next Step.
PendingNotification* LocalNotificationsSimulator::Schedule(const LocalNotification& notification) {
  if (!HasChannel(notification.channelId)) {
    Log("LocalNotifications: channel \"" + notification.channelId + "\" is not registered; \"" +
        notification.title + "\" not scheduled");
    return nullptr;
  }
  // Keeps pending_ sorted by delivery time, which Step relies on. upper_bound puts equal times in
  // the order they were scheduled: a new 200 among 100, 200 and 300 goes between 200 and 300.
  auto at = std::upper_bound(pending_.begin(), pending_.end(), notification.deliveryTime,
                             [](int64_t time, const PendingNotification& p) {
                               return time < p.notification.deliveryTime;
                             });
  at = pending_.insert(at, {.id = nextId_++, .notification = notification});
  EmitEffect(EntryEffect("notification", notification));
  // Points into the vector itself, so the caller can still set `reschedule` on the stored entry. A
  // later insert, or the erase in Step, can move the entries.
  return &*at;
}

std::vector<PendingNotification> LocalNotificationsSimulator::Pending() const {
  return pending_;
}

// Static, so it finds the service through `instance` and answers with an error text when there is
// none. Without arguments it lists the pending entries.
std::string LocalNotificationsSimulator::Command(const std::string& args) {
  LocalNotificationsSimulator* service = instance.get();
  if (!service) return "no notification service in this run";
  if (args.empty()) {
    service->ListPending();
    return "";
  }
  if (args == "create on" || args == "create off") {
    service->canCreate = args == "create on";
    return "";
  }
  return "sdk notifications takes nothing, or create on|off; got \"" + args + "\"";
}

bool LocalNotificationsSimulator::HasChannel(const std::string& id) const {
  return std::any_of(channels_.begin(), channels_.end(),
                     [&id](const NotificationChannel& c) { return c.id == id; });
}

// Sends the count first, so a reader knows how many entry effects follow; with nothing pending
// only the count of 0 goes out.
void LocalNotificationsSimulator::ListPending() const {
  EmitEffect({"pending_notifications", {{"count", static_cast<int64_t>(pending_.size())}}});
  for (const PendingNotification& p : pending_) {
    Effect e = EntryEffect("pending_notification", p.notification);
    // Inserted at the front so that the id leads the shared fields, while `reschedule` closes
    // them.
    e.fields.insert(e.fields.begin(), {"id", static_cast<int64_t>(p.id)});
    e.fields.push_back({"reschedule", p.reschedule});
    EmitEffect(std::move(e));
  }
}

}  // namespace sp
