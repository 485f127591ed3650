// Local notifications' part of the start-up scene, and their hook-ups to the
// facade and the remote configuration.
#pragma once

#include "engine/engine.h"

namespace sp {

// Under the services root: "NotificationsManager" (the notification service
// stand-in) and "Notifications" (JNotification, whose manager it is), handed
// to the ad display handler when it is there already.
void AddNotificationServices(ObjectRef servicesRoot);

// Once per fresh runtime: the facade finds JNotification, and JNotification
// reads the remote switch `showNotification`.
void RegisterNotificationsContent();

}  // namespace sp
