// The ad display's part of the start-up scene, the simulated ad networks and
// their class-level state.
#pragma once

#include "engine/engine.h"

namespace sp {

// Builds "AdsHandler" under the services root: the display handler with the
// ad canvas, its camera and the promo pages, and "AdsParent" holding the
// network adapters (inactive until the ad controller's start-up).
void AddAdsDisplay(ObjectRef servicesRoot);

// Once per fresh runtime: the adapters' finders, and fresh simulated networks
// with their driver commands.
void RegisterAdsDisplayContent();

}  // namespace sp
