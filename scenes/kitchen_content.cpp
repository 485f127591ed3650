// The kitchen's class-level state in the dump.
#include "scenes/kitchen_content.h"

#include "kitchen/candy_controller.h"
#include "kitchen/coffee_maker_controller.h"
#include "kitchen/grill_controller.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/plate_controller.h"
#include "kitchen/side_requests_controller.h"

namespace sp {

// Calls RegisterClassState on each kitchen controller that has class-level state to show, so a
// further class of that kind needs its own include and its own call here.
void RegisterKitchenContent() {
  IngredientsController::RegisterClassState();
  PlateController::RegisterClassState();
  GrillController::RegisterClassState();
  CoffeeMakerController::RegisterClassState();
  SideRequestsController::RegisterClassState();
  CandyController::RegisterClassState();
}

}  // namespace sp
