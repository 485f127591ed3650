// The remote configuration's and the ad controller's part of the start-up
// scene, and their class-level state.
#pragma once

#include "engine/engine.h"

namespace sp {

// Under the services root: "AdServices", holding the remote configuration
// (AdsDataHelper) and the ad controller with the built-in configuration text.
void AddAdServices(ObjectRef servicesRoot);

void RegisterAdsContent();  // once per fresh runtime; also starts a fresh ads run

}  // namespace sp
