// Player services' part of the start-up scene (game services, sharing,
// analytics, the free-credit page on the ad canvas), the menu's
// player-services controls, and their hook-ups.
#pragma once

#include "engine/engine.h"

namespace sp {

// Under the services root: "GameServices" (JGameServices and JFacebook) and
// "BeaconManager" (JBeaconManager), both switched on by the ad display
// handler at start-up; and the free-credit page's buttons with JFreeCredit on
// the handler's "FreeCreditPage". Call after AddAdsDisplay.
void AddPlayerServices(ObjectRef servicesRoot);

// The main menu's leaderboard, achievements, share, free-coins and subscribe
// controls, down its left side.
void AddPlayerServicesMenu();

// Once per fresh runtime: the facade's finders and the SDK simulators.
void RegisterPlayerServicesContent();

}  // namespace sp
