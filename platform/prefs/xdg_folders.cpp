// Reading the XDG folder variables and the user directory file.
#include "platform/prefs/xdg_folders.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace sp {
namespace {

namespace fs = std::filesystem;

fs::path Home() {
  const char* home = std::getenv("HOME");
  return home ? fs::path(home) : fs::path();
}

// A line of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures" (the only
// forms it holds are "$HOME/..." and an absolute path).
fs::path PicturesFromUserDirs() {
  std::ifstream in(XdgFolder("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
  const std::string prefix = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) != 0 || line.back() != '"') continue;
    const std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    if (value.rfind("$HOME/", 0) == 0) return Home() / value.substr(6);
    if (fs::path(value).is_absolute()) return value;
  }
  return {};
}

}  // namespace

fs::path XdgFolder(const char* variable, const char* underHome) {
  const char* value = std::getenv(variable);
  if (value && fs::path(value).is_absolute()) return value;
  return Home() / underHome;
}

fs::path XdgPicturesFolder() {
  const char* value = std::getenv("XDG_PICTURES_DIR");
  if (value && fs::path(value).is_absolute()) return value;
  if (fs::path named = PicturesFromUserDirs(); !named.empty()) return named;
  return Home() / "Pictures";
}

}  // namespace sp
