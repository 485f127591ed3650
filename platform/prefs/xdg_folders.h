// The desktop's folders for a user's data, state and pictures, by the XDG
// base directory and user directory rules.
#pragma once

#include <filesystem>

namespace sp {

// `variable`'s folder when it holds an absolute path (relative values are
// invalid by the rules and ignored), else $HOME/`underHome`.
std::filesystem::path XdgFolder(const char* variable, const char* underHome);

// $XDG_PICTURES_DIR, else the one named in $XDG_CONFIG_HOME/user-dirs.dirs,
// else ~/Pictures.
std::filesystem::path XdgPicturesFolder();

}  // namespace sp
