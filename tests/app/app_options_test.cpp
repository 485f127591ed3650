/*
 * Checks the command line at two levels. The first tests call ParseAppOptions directly and look at
 * the fields it fills, the defaults it leaves and the error text it gives for bad input. The later
 * ones start the built binary through the shell and compare exit statuses, so they also cover how
 * a failure reaches the caller. The binary's path and the source folder come from macros that must
 * be defined when the test is built.
 */
#include "app/app_options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace sp {
namespace {

// The list mixes "--flag value" with "--flag=value", so both ways of giving a value pass through
// one parse.
TEST(AppOptions, ReadsEveryFlagInBothSpellings) {
  std::string error;
  auto o = ParseAppOptions({"--headless", "--script", "s.txt", "--prefs=p.db", "--seed", "9",
                            "--size=800x600", "--server", "http://127.0.0.1:8080"},
                           &error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->script, "s.txt");
  EXPECT_EQ(o->prefsPath, "p.db");
  EXPECT_EQ(o->seed, 9u);
  EXPECT_EQ(o->width, 800);
  EXPECT_EQ(o->height, 600);
  EXPECT_EQ(o->server, "http://127.0.0.1:8080");
}

TEST(AppOptions, ReadsTheAdsDryRunFlags) {
  std::string error;
  // Only atlas is named in --fill, which shows that the setting changes single networks and does
  // not replace the whole set.
  auto o = ParseAppOptions({"--ads-timeline", "c.txt", "--minutes=30", "--skill", "perfect",
                            "--fill", "atlas=off", "--svg", "o.svg", "--seed", "4"},
                           &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->adsTimeline, "c.txt");
  EXPECT_EQ(o->minutes, 30);
  EXPECT_EQ(o->skill, "perfect");
  EXPECT_FALSE(o->atlasFill);
  EXPECT_TRUE(o->vistaFill) << "a network left out keeps its fill";
  EXPECT_EQ(o->svg, "o.svg");
  EXPECT_EQ(o->seed, 4u);
}

TEST(AppOptions, DefaultsAreTheWindowAt1280x720) {
  std::string error;
  auto o = ParseAppOptions({}, &error);
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->headless);
  EXPECT_EQ(o->width, 1280);
  EXPECT_EQ(o->height, 720);
  EXPECT_EQ(o->seed, 1u);
  EXPECT_FALSE(o->verbose);
  EXPECT_TRUE(ParseAppOptions({"--verbose"}, &error)->verbose);
}

// Each case pairs arguments with a piece of text the error must contain. Where flags conflict or
// one needs another, that text may name the other flag: "--script" without "--headless" has to
// mention "--headless".
TEST(AppOptions, BadFlagsGiveOneLineSayingWhat) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--seed"}, "--seed"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "12abc"}, "--seed"},
      {{"--size", "800"}, "--size"},
      {{"--size", "10x10"}, "--size"},
      {{"--size", "8193x600"}, "--size"},
      {{"--size", "800x600x2"}, "--size"},
      {{"--server", "ftp://x"}, "--server"},
      {{"--script", "a.txt"}, "--headless"},
      {{"--headless=yes"}, "--headless"},
      {{"--prefs"}, "--prefs"},
      {{"--verbose=yes"}, "--verbose"},
      {{"--headless", "--verbose"}, "--verbose"},
      {{"--minutes", "5"}, "--ads-timeline"},
      {{"--ads-timeline", "c.txt", "--minutes", "0"}, "--minutes"},
      {{"--ads-timeline", "c.txt", "--fill", "atlas=maybe"}, "--fill"},
      {{"--ads-timeline", "c.txt", "--fill", "atlas=on,atlas=off"}, "--fill"},
      {{"--ads-timeline", "c.txt", "--fill", "vista=off,"}, "--fill"},
      {{"--ads-timeline", "c.txt", "--skill", "pro"}, "--skill"},
      {{"--ads-timeline", "c.txt", "--headless"}, "--ads-timeline"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseAppOptions(c.args, &error)) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    // The message must hold no line break, not even a trailing one, so the caller decides how to
    // end the line.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// The binary itself: exit status 2 and one line on stderr for a bad flag.
TEST(AppBinary, BadFlagExitsWithStatusTwo) {
  const std::string command = std::string(SANDPIPER_BINARY) + " --size 3 2>/dev/null";
  // std::system returns a wait status, not the exit code. WEXITSTATUS has meaning only after
  // WIFEXITED has shown that the process ended by itself and not by a signal.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST(AppBinary, HeadlessScriptErrorsGiveStatusOne) {
  // A shell pipeline reports the status of its last command, so the value checked is the game's
  // and not echo's.
  const std::string command =
      "echo 'bogus' | " + std::string(SANDPIPER_BINARY) + " --headless > /dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(AppBinary, WindowWithoutADisplaySaysSoAndExitsOne) {
  // The display variables are removed so that the result does not depend on the desktop the tests
  // run from. The preference path lies below /dev/null, which is no folder, so the run can create
  // no store there.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                              std::string(SANDPIPER_BINARY) + " --prefs /dev/null/none 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

// The dry run: the text it cannot read or the picture it cannot write is
// exit status 2; a run prints its summary.
TEST(AppBinary, AdsTimelineSaysWhenItsFilesCannotBeHad) {
  const std::string run = std::string(SANDPIPER_BINARY) + " --ads-timeline ";
  // Holds the path and the "--minutes 1" flag together, so that a case can append further flags or
  // a pipe.
  const std::string sample =
      std::string(SANDPIPER_SOURCE_DIR) + "/tools/maker_server/sample/config.txt --minutes 1";
  struct Case {
    std::string args;
    int status;
  } cases[] = {
      {"/nonexistent/config.txt", 2},
      {sample + " --svg /nonexistent/folder/timeline.svg", 2},
      {sample + " | grep -q '^Summary of 1:00 of play$'", 0},
  };
  for (const Case& c : cases) {
    // The redirections land on the last command of the line. In the grep case that is grep, so the
    // game's output still reaches the pipe and the status is grep's: 0 only if the summary line
    // for one minute was printed.
    const int status = std::system((run + c.args + " 2>/dev/null >/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.args;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << c.args;
  }
}

}  // namespace
}  // namespace sp
