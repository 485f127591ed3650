// Registers every scene of the game and the class-level state the driver shows.
#pragma once

namespace sp {

inline constexpr const char* kStartupScene = "Startup";

void RegisterGameContent();

}  // namespace sp
