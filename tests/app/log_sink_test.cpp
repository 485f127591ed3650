/*
 * Checks where LogSink sends each line: into sandpiper.log in the folder given, and to a terminal
 * stream according to level and the verbose flag. Each test uses its own temporary folder and a
 * string stream in place of the terminal. Tests that read the log file back let the sink go out of
 * scope first.
 */
#include "app/log_sink.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/platform/prefs/temp_folder.h"

namespace sp {
namespace {

TEST(LogSink, TheFileTakesEveryLineAndTheTerminalOnlyWarnings) {
  TempFolder folder;
  std::ostringstream terminal;
  {
    // The folder "state" does not exist yet, so the sink has to make it.
    LogSink sink(folder.path() / "state", false, terminal);
    sink.Write("window: first frame after 40 ms", LogLevel::Debug);
    sink.Write("art: no picture \"x\"", LogLevel::Warning);
  }
  EXPECT_EQ(folder.Read("state/sandpiper.log"),
            "window: first frame after 40 ms\nart: no picture \"x\"\n");
  EXPECT_EQ(terminal.str(), "art: no picture \"x\"\n");
}

TEST(LogSink, VerbosePrintsEveryLine) {
  TempFolder folder;
  std::ostringstream terminal;
  LogSink sink(folder.path(), true, terminal);
  sink.Write("debug", LogLevel::Debug);
  sink.Write("warning", LogLevel::Warning);
  EXPECT_EQ(terminal.str(), "debug\nwarning\n");
}

TEST(LogSink, KeepsTheLastRunsLogBesideTheNewOne) {
  TempFolder folder;
  std::ostringstream terminal;
  // Each sink is a temporary that dies at the end of its statement, so the first run's log is
  // finished before the second sink moves it to sandpiper.log.1.
  LogSink(folder.path(), false, terminal).Write("first run", LogLevel::Debug);
  LogSink(folder.path(), false, terminal).Write("second run", LogLevel::Debug);
  EXPECT_EQ(folder.Read("sandpiper.log.1"), "first run\n");
  EXPECT_EQ(folder.Read("sandpiper.log"), "second run\n");
}

TEST(LogSink, AFolderThatCannotBeWrittenIsSaidOnceAndWarningsStillShow) {
  TempFolder folder;
  // A plain file takes the name of a parent folder, so "file/state" cannot be made, whatever
  // rights the user has.
  std::ofstream(folder.File("file")) << "in the way";
  std::ostringstream terminal;
  LogSink sink(folder.path() / "file/state", false, terminal);
  sink.Write("debug", LogLevel::Debug);
  sink.Write("warning", LogLevel::Warning);
  EXPECT_EQ(terminal.str(), "sandpiper: cannot write the log file " + folder.File("file/state") +
                                "/sandpiper.log; --verbose shows the whole log here\nwarning\n");
}

}  // namespace
}  // namespace sp
