// Registers the class-level state of the kitchen's dispensers and plate.
#pragma once

namespace sp {

void RegisterKitchenContent();

}  // namespace sp
