// The driver command "shot PATH": the current frame as a PNG of the game
// screen's size, drawn by the software renderer, so it needs no display.
#pragma once

#include <cstdint>
#include <string>

namespace sp {

// Registers "shot" with the runtime's driver commands; call once the runtime
// is up. The drawer is made on the first shot and lives as long as the runtime.
void RegisterShotCommand();

// Writes the current frame to `path`; an error text, empty on success.
std::string TakeShot(const std::string& path);

// Where the window's F12 saves a picture taken at `wallClock` (local
// seconds): `folder`/sandpiper-YYYY-MM-DD-HHMMSS.png, with -2, -3... added
// when that name is taken. Creates the folder; empty when it cannot.
std::string DesktopShotPath(const std::string& folder, int64_t wallClock);

}  // namespace sp
