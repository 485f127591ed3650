// Every service slot of the game, filled from the service class that answers it.
#include "scenes/service_wiring.h"

#include "ads/ad_adapters.h"
#include "ads/ads_data_helper_component.h"
#include "ads/j_ad_controller.h"
#include "ads/j_ads_handler.h"
#include "ads/j_atlas_ads.h"
#include "ads/j_vista_ads.h"
#include "player_services/j_facebook.h"
#include "player_services/j_free_credit.h"
#include "player_services/j_game_services.h"
#include "player_services/j_notification.h"
#include "services/service_registry.h"

namespace sp {

void WireServices() {
  // What the facade forwards to.
  ServiceRegistry::adController.Fill(&JAdController::Calls);
  ServiceRegistry::adsHandler.Fill<JAdsHandler>();
  ServiceRegistry::notification.Fill<JNotification>();
  ServiceRegistry::gameServices.Fill<JGameServices>();
  ServiceRegistry::sharing.Fill<JFacebook>();
  ServiceRegistry::freeCredit.Fill<JFreeCredit>();
  ServiceRegistry::ForgetMissing();

  // What the promo components read of the configuration. They reach the
  // controller and the display handler through the two slots above.
  ServiceRegistry::promotedGames.Fill<AdsDataHelperComponent>();

  // What the ad controller starts and asks to show.
  AdAdapters::handler.Fill<JAdsHandler>();
  AdAdapters::atlas.Fill<JAtlasAds>();
  AdAdapters::vista.Fill<JVistaAds>();

  // The remote configuration lives above the notifications' layer.
  JNotification::showNotification = [] {
    const AdsDataHelper* config = AdsDataHelperComponent::Data();
    return config && config->showNotification;
  };
}

}  // namespace sp
