// The promo pages' layout on the ad canvas: the pictures, icon places, tiles
// and buttons of the more-games page, the exit pages, the big ad, the small
// ad and the news panel, and the promo components that fill them.
#pragma once

#include "engine/engine.h"

namespace sp {

// Adds the promo components to the display handler's template and the promo
// pictures to the pages of its "Canvas_Ads" child, on the canvas's layer.
void AddPromoPages(ObjectTemplate& handler);
// Points the promo components at the objects made from those templates.
void WirePromoPages(ObjectRef handler);
// Once per fresh runtime: the promo classes' state in the dump.
void RegisterPromoContent();

}  // namespace sp
