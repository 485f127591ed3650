// Hands an opened address to the desktop (xdg-open), for the window backend.
#pragma once

#include <string>

namespace sp {

// Starts `xdg-open url` with posix_spawnp, no shell between, and waits up to
// kVerdictSeconds for it: an xdg-open that finds nothing to open the address
// with ends at once with a failure, one that is still busy has started a
// browser. Addresses that IsOpenableUrl refuses are not handed on. A failure
// is logged and answers false; it never stops the game.
bool OpenUrlOnDesktop(const std::string& url);

inline constexpr double kVerdictSeconds = 0.5;

}  // namespace sp
