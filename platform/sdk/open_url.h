// Opening an address in the browser or store: the one call every screen and
// service uses. What leaves the app is the effect {"kind":"open_url","url":...};
// the headless dump records it, the window hands the address to the desktop.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sp {

// Only "http", "https" and "market" addresses leave the app.
bool IsOpenableUrl(std::string_view url);

// Hands the address to the device and emits the effect; refuses any other
// scheme with a log line. True when the address opened: a caller that waits
// for the player to come back from the page waits only then. An address the
// device could not open is told to the player.
bool OpenUrl(std::string_view url);

// The device's browser: answers whether the address opened. The window sets
// the desktop's; without one every address opens.
using UrlOpener = std::function<bool(const std::string& url)>;
void SetUrlOpener(UrlOpener opener);

// "sdk browser on|off": whether the device has a browser at all (on at
// first), for scripts of a device without one.
void InstallBrowserCommand();

}  // namespace sp
