// Where the facade finds the services it forwards to, and the once-per-kind
// note of a request that found its service missing.
#pragma once

#include <string>

#include "services/ad_controller_calls.h"
#include "services/ads_handler_calls.h"
#include "services/free_credit_calls.h"
#include "services/game_services_calls.h"
#include "services/notification_calls.h"
#include "services/service_slot.h"
#include "services/sharing_calls.h"

namespace sp {

struct ServiceRegistry {
  static inline ServiceSlot<AdControllerCalls> adController;  // JAdController
  static inline ServiceSlot<AdsHandlerCalls> adsHandler;      // JAdsHandler
  static inline ServiceSlot<NotificationCalls> notification;  // JNotification
  static inline ServiceSlot<GameServicesCalls> gameServices;  // JGameServices
  static inline ServiceSlot<SharingCalls> sharing;            // JFacebook
  static inline ServiceSlot<FreeCreditCalls> freeCredit;      // JFreeCredit

  // Logs "<caller>.<request> skipped: <service> not present" the first time
  // this request misses in the run; later misses of the same request are quiet.
  static void NoteMissing(const std::string& request, const std::string& service);
  static void ForgetMissing();  // a fresh run logs each kind once again
};

}  // namespace sp
