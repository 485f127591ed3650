// Local notifications' part of the start-up scene.
#pragma once

#include "engine/engine.h"

namespace sp {

// Under the services root: "NotificationsManager" (the notification service
// stand-in) and "Notifications" (JNotification, whose manager it is), handed
// to the ad display handler when it is there already.
void AddNotificationServices(ObjectRef servicesRoot);

}  // namespace sp
