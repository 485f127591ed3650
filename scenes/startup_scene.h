// The start-up scene "Startup": the services root kept across scene loads.
#pragma once

namespace sp {

// Builds the start-up scene: camera, title, and the services root
// "ServicesRoot" (JAllCalls, PrefSetUpManager) marked to survive every load.
// Later services add their objects under that root.
void BuildStartupScene();

}  // namespace sp
