// The ad services' part of the start-up scene and their class-level state.
#pragma once

#include "engine/engine.h"

namespace sp {

// The "AdServices" object under the services root: the remote configuration
// (AdsDataHelper) and the ad controller with the built-in configuration text.
ObjectTemplate AdServicesTemplate();

void RegisterAdsContent();  // once per fresh runtime; also starts a fresh ads run

}  // namespace sp
