/*
 * Binds the names of the four menu scenes to their build functions, passed uncalled, and has three
 * controller classes register the state they keep per class.
 */
#include "scenes/screens.h"

#include "flow/career_map_manager.h"
#include "flow/shop_controller.h"
#include "kitchen/pause_manager.h"

namespace sp {

void RegisterScreens() {
  RegisterScene(kSignInScene, BuildSignInPageScene);
  RegisterScene(kMenuScene, BuildMenuScene);
  RegisterScene(kLevelSelectionScene, BuildLevelSelectionScene);
  RegisterScene(kShopScene, BuildShopScene);
  CareerMapManager::RegisterClassState();
  ShopController::RegisterClassState();
  PauseManager::RegisterClassState();
}

}  // namespace sp
