// The autoplay flags: a skill, and a career level for the headless run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_options.h"

namespace sp {
namespace {

// A bare "--autoplay" must not take the next argument as its skill: here "--level" follows and is
// still read as a flag. A skill is given with "=". The level stays 0 when none was named.
TEST(AutoplayOptions, SkillDefaultsToPerfectAndLevelIsRead) {
  std::string error;
  auto o = ParseAppOptions({"--headless", "--autoplay", "--level", "7"}, &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->autoplay, "perfect");
  EXPECT_EQ(o->level, 7);
  o = ParseAppOptions({"--autoplay=casual"}, &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->autoplay, "casual");
  EXPECT_EQ(o->level, 0);
}

// A level typed as 0 is refused, although 0 is also the value for no level. The later cases cover
// combinations: a headless autoplay needs a level, and a level needs both of the other flags.
TEST(AutoplayOptions, RejectsWhatCannotBePlayed) {
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"--autoplay=expert"}, "perfect or casual"},
      {{"--headless", "--autoplay", "--level", "0"}, "1 to 24"},
      {{"--headless", "--autoplay", "--level", "25"}, "1 to 24"},
      {{"--headless", "--autoplay", "--level", "x"}, "1 to 24"},
      {{"--headless", "--autoplay"}, "needs --level"},
      {{"--headless", "--level", "3"}, "--level is for"},
      {{"--autoplay", "--level", "3"}, "--level is for"},
      {{"--autoplay", "--record", "r.txt"}, "plays by itself"},
      {{"--headless", "--autoplay", "--level", "2", "--prefs", "p.db"}, "no --prefs"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseAppOptions(c.args, &error)) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace sp
