// The kitchen's objects of the game screen: dispensers, plate, grill, coffee
// maker, trash bin, candy jar and the customer templates.
#pragma once

namespace sp {

class MainGameController;

// Called by BuildGameScene once the controller exists; adds the stations to
// the scene and the customer templates to `controller.customers`.
void AddKitchenStations(MainGameController& controller);

}  // namespace sp
