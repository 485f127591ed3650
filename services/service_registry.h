// Where the facade and the promo components find the services they ask, and
// the once-per-kind note of a facade request that found its service missing.
#pragma once

#include <string>

#include "services/ad_controller_calls.h"
#include "services/ads_handler_calls.h"
#include "services/free_credit_calls.h"
#include "services/game_services_calls.h"
#include "services/notification_calls.h"
#include "services/promoted_games_calls.h"
#include "services/service_slot.h"
#include "services/sharing_calls.h"

namespace sp {

struct ServiceRegistry {
  static inline ServiceSlot<AdControllerCalls> adController;    // JAdController
  static inline ServiceSlot<AdsHandlerCalls> adsHandler;        // JAdsHandler
  static inline ServiceSlot<NotificationCalls> notification;    // JNotification
  static inline ServiceSlot<GameServicesCalls> gameServices;    // JGameServices
  static inline ServiceSlot<SharingCalls> sharing;              // JFacebook
  static inline ServiceSlot<FreeCreditCalls> freeCredit;        // JFreeCredit
  static inline ServiceSlot<PromotedGamesCalls> promotedGames;  // AdsDataHelperComponent

  // Logs "<caller>.<request> skipped: <service> not present" the first time
  // this request misses in the run; later misses of the same request are quiet.
  static void NoteMissing(const std::string& request, const std::string& service);
  static void ForgetMissing();  // a fresh run logs each kind once again
};

}  // namespace sp
