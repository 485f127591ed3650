// The kitchen's class-level state in the dump.
#include "scenes/kitchen_content.h"

#include "kitchen/ingredients_controller.h"
#include "kitchen/plate_controller.h"

namespace sp {

void RegisterKitchenContent() {
  IngredientsController::RegisterClassState();
  PlateController::RegisterClassState();
}

}  // namespace sp
