// Re-arming the engagement reminders.
#include "flow/notifcation_gain.h"

#include "flow/sub_timer.h"
#include "services/game_data.h"
#include "services/service_registry.h"

namespace sp {

// Re-arming has two ways in: Started, which a stored flag limits to the first run, and Message,
// which runs it by name. Both end in GainSomethingByTime.
void NotifcationGain::Started() {
  if (Prefs().GetInt(GameData::kIsFirstTimeNo, 0) != 0) return;
  Prefs().SetInt(GameData::kIsFirstTimeNo, 1);
  GainSomethingByTime();
}

bool NotifcationGain::Message(std::string_view name) {
  // False tells the caller that the name was not handled here.
  if (name != "GainSomethingByTime") return false;
  GainSomethingByTime();
  return true;
}

void NotifcationGain::GainSomethingByTime() {
  Prefs().SetInt(GameData::kIsNotificationSet, 0);
  if (NotificationCalls* notification = ServiceRegistry::notification.Find())
    notification->SetEngagementNotification();
  // A missing timer is only logged; the reminders have already been requested by then.
  if (SubTimer* timer = gameObject().GetComponent<SubTimer>())
    timer->StartNextTime();
  else
    Log("NotifcationGain on \"" + gameObject().name + "\": no SubTimer to restart");
}

}  // namespace sp
