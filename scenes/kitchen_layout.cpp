// The kitchen layout of Game-qz. The kitchen's developer fills this in.
#include "scenes/kitchen_layout.h"

#include "kitchen/main_game_controller.h"

namespace sp {

void AddKitchenStations(MainGameController& /*controller*/) {}

}  // namespace sp
