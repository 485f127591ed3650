// The scene registry of the game.
#include "scenes/game_content.h"

#include "engine/engine.h"
#include "scenes/ads_content.h"
#include "scenes/ads_display_content.h"
#include "scenes/kitchen_content.h"
#include "scenes/player_services_content.h"
#include "scenes/screens.h"
#include "scenes/service_wiring.h"
#include "scenes/spine_content.h"

namespace sp {

void RegisterGameContent() {
  RegisterSpineContent();
  RegisterAdsContent();
  RegisterAdsDisplayContent();
  RegisterKitchenContent();
  RegisterScreens();
  RegisterPlayerServicesContent();
  // Wiring comes after all the Register calls, so whatever it connects has been registered by
  // then. A new content group's registration belongs above this line for the same reason.
  WireServices();
}

}  // namespace sp
