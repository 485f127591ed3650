/*
 * Checks how the XDG lookups choose between an environment variable, the user-dirs.dirs file and a
 * path under HOME. Each test gives HOME and the XDG variables known values through an Environment,
 * whose destructor puts the old ones back, so the results do not depend on the settings of the
 * account that runs them.
 */
#include "platform/prefs/xdg_folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <optional>

#include "tests/platform/prefs/temp_folder.h"

namespace sp {
namespace {

// Sets environment variables for one test and puts the old values back.
class Environment {
 public:
  void Set(const char* name, const std::string& value) {
    Keep(name);
    setenv(name, value.c_str(), 1);
  }
  void Unset(const char* name) {
    Keep(name);
    unsetenv(name);
  }
  ~Environment() {
    for (const auto& [name, value] : saved_)
      value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }

 private:
  void Keep(const char* name) {
    // Only the value from before the first change is kept. XDG_STATE_HOME is set twice in one
    // test, and saving again would put /var/state back instead of the original.
    if (saved_.count(name)) return;
    const char* old = std::getenv(name);
    saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
  }
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(XdgFolders, AnAbsoluteVariableWinsAndARelativeOneIsIgnored) {
  Environment env;
  env.Set("HOME", "/home/cook");
  env.Set("XDG_STATE_HOME", "/var/state");
  EXPECT_EQ(XdgFolder("XDG_STATE_HOME", ".local/state"), "/var/state");
  env.Set("XDG_STATE_HOME", "relative/state");
  EXPECT_EQ(XdgFolder("XDG_STATE_HOME", ".local/state"), "/home/cook/.local/state");
}

TEST(XdgFolders, PicturesComeFromTheVariableThenTheUserDirectoryFileThenHome) {
  TempFolder folder;
  Environment env;
  env.Set("HOME", "/home/cook");
  env.Set("XDG_CONFIG_HOME", folder.path().string());
  env.Unset("XDG_PICTURES_DIR");
  EXPECT_EQ(XdgPicturesFolder(), "/home/cook/Pictures");
  // The temporary stream closes at the end of this statement, so the next lookup reads the whole
  // file.
  std::ofstream(folder.File("user-dirs.dirs"))
      << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(XdgPicturesFolder(), "/home/cook/Bilder");
  env.Set("XDG_PICTURES_DIR", "/srv/pictures");
  EXPECT_EQ(XdgPicturesFolder(), "/srv/pictures");
}

}  // namespace
}  // namespace sp
