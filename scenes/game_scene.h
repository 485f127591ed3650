// The game screen "Game-qz": camera, controller, text displays, seats,
// decorations and the end-of-game, continue and extra-lives panels.
#pragma once

namespace sp {

inline constexpr const char* kGameScene = "Game-qz";

// Builds Game-qz; calls AddKitchenStations() (scenes/kitchen_layout.h) for
// the kitchen's own objects.
void BuildGameScene();

}  // namespace sp
