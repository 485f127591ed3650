// Where the facade finds the services it forwards to, and the once-per-kind
// note of a request that found its service missing.
#pragma once

#include <string>

#include "services/ad_controller_calls.h"
#include "services/ads_handler_calls.h"
#include "services/free_credit_calls.h"
#include "services/game_services_calls.h"
#include "services/notification_calls.h"
#include "services/sharing_calls.h"

namespace sp {

// Each slot is a finder: a function that returns the service's live object
// (read from the service class's static `instance`), or null. A service fills
// its slot once from its subsystem's registration function, for example
//   ServiceRegistry::adController = []() -> AdControllerCalls* {
//     return JAdController::instance.get(); };
// so the facade tests `instance` on every request and a destroyed service
// reads as missing. Empty slot or null answer: the service is missing.
struct ServiceRegistry {
  using AdControllerFinder = AdControllerCalls* (*)();
  using AdsHandlerFinder = AdsHandlerCalls* (*)();
  using NotificationFinder = NotificationCalls* (*)();
  using GameServicesFinder = GameServicesCalls* (*)();
  using SharingFinder = SharingCalls* (*)();
  using FreeCreditFinder = FreeCreditCalls* (*)();

  static inline AdControllerFinder adController = nullptr;  // JAdController
  static inline AdsHandlerFinder adsHandler = nullptr;      // JAdsHandler
  static inline NotificationFinder notification = nullptr;  // JNotification
  static inline GameServicesFinder gameServices = nullptr;  // JGameServices
  static inline SharingFinder sharing = nullptr;            // JFacebook
  static inline FreeCreditFinder freeCredit = nullptr;      // JFreeCredit

  static AdControllerCalls* AdController();
  static AdsHandlerCalls* AdsHandler();
  static NotificationCalls* Notification();
  static GameServicesCalls* GameServices();
  static SharingCalls* Sharing();
  static FreeCreditCalls* FreeCredit();

  // Logs "<caller>.<request> skipped: <service> not present" the first time
  // this request misses in the run; later misses of the same request are quiet.
  static void NoteMissing(const std::string& request, const std::string& service);
  static void ForgetMissing();  // a fresh run logs each kind once again
};

}  // namespace sp
