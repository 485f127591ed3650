// The game screen's simulated rewarded-video panel and watch-videos pop-up.
#pragma once

namespace sp {

// Adds "TestRewardVideo" (its panel, countdown, close button and length
// slider) and "VideoPopUp" (hidden at scale 0) to the scene being built.
void AddVideoPopUps();

}  // namespace sp
