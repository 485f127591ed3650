// Notification objects under the services root.
#include "scenes/notifications_content.h"

#include "ads/j_ads_handler.h"
#include "platform/sdk/local_notifications_simulator.h"
#include "player_services/j_notification.h"

namespace sp {

void AddNotificationServices(ObjectRef servicesRoot) {
  ObjectTemplate manager{.name = "NotificationsManager"};
  manager.With<LocalNotificationsSimulator>();
  const ObjectRef managerObject = Instantiate(manager, {}, 0, servicesRoot);
  ObjectTemplate notifications{.name = "Notifications"};
  notifications.With<JNotification>(
      [managerObject](JNotification& n) { n.manager = managerObject; });
  const ObjectRef notificationsObject = Instantiate(notifications, {}, 0, servicesRoot);
  // The ad display handler activates and initialises it at start-up.
  if (auto* handler = servicesRoot->GetComponentInChildren<JAdsHandler>())
    handler->notifcation = notificationsObject;
}

}  // namespace sp
