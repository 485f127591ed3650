// The operating-system text the window reports as the device's: this
// machine's kernel and distribution (in the browser build, the browser's own
// description of itself, browser_system_description.cpp).
#pragma once

#include <string>

namespace sp {

// "<kernel> <release> / <distribution>", for example
// "Linux 6.1.0-18-amd64 / Debian GNU/Linux 12 (bookworm)"; the kernel part
// alone when /etc/os-release names no distribution.
std::string SystemDescription();

}  // namespace sp
