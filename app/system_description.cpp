// Reads uname(2) and the PRETTY_NAME line of /etc/os-release.
#include "app/system_description.h"

#include <sys/utsname.h>

#include <fstream>

namespace sp {
namespace {

// Uses the first PRETTY_NAME line. A file that cannot be opened ends the loop at once and gives
// the same empty text as a file without that line.
std::string Distribution() {
  std::ifstream in("/etc/os-release");
  constexpr std::string_view kKey = "PRETTY_NAME=";
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(kKey)) continue;
    std::string name = line.substr(kKey.size());
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') &&
        name.back() == name.front())
      name = name.substr(1, name.size() - 2);
    return name;
  }
  return "";
}

}  // namespace

std::string SystemDescription() {
  utsname names{};
  std::string text =
      uname(&names) == 0 ? std::string(names.sysname) + " " + names.release : "unknown system";
  if (const std::string distribution = Distribution(); !distribution.empty())
    text += " / " + distribution;
  return text;
}

}  // namespace sp
