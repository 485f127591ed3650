// Opening an address in the browser or store: the one call every screen and
// service uses. What leaves the app is the effect {"kind":"open_url","url":...};
// the headless dump records it, the window hands it to the desktop.
#pragma once

#include <string_view>

namespace sp {

// Only "http", "https" and "market" addresses leave the app.
bool IsOpenableUrl(std::string_view url);

// Emits the open_url effect; refuses any other scheme with a log line.
// True when the address was handed on.
bool OpenUrl(std::string_view url);

}  // namespace sp
