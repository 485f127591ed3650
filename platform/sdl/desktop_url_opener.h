// Hands an opened address to the desktop (xdg-open), for the window backend.
#pragma once

#include <string>

namespace sp {

// Starts `xdg-open url` with posix_spawnp, no shell between. Addresses that
// IsOpenableUrl refuses are not handed on. A failed start is logged and
// answers false; it never stops the game.
bool OpenUrlOnDesktop(const std::string& url);

}  // namespace sp
