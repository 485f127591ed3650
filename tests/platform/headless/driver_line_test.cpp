// The driver's line grammar: one comment rule, and the input and time
// commands read into the values both backends play.
#include "platform/headless/driver_line.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

using Kind = DriverLine::Input::Kind;

// Each row holds a line, then the command and the rest expected from Split. In these rows a '#'
// starts a comment only when a space follows it, so "#12" stays an argument and "a#b" stays one
// word, while "dump#" is a command of that name. Blanks, tabs and a carriage return at the ends
// are dropped.
TEST(DriverLine, SplitsOffTheCommandAndTheCommentButNotAnObjectId) {
  struct Case {
    const char* line;
    const char* command;
    const char* rest;
  };
  for (const Case& c :
       {Case{"tap #12 # the plate", "tap", "#12"}, Case{"  move   3 4\t\r", "move", "3 4"},
        Case{"# a whole comment", "", ""}, Case{"set Shop.word a#b", "set", "Shop.word a#b"},
        Case{"dump#", "dump#", ""}, Case{"", "", ""}}) {
    const DriverLine line = DriverLine::Split(c.line);
    EXPECT_EQ(line.command, c.command) << c.line;
    EXPECT_EQ(line.rest, c.rest) << c.line;
  }
}

class DriverLineInput : public testing::RuntimeTest {
 protected:
  // Expects the line to read. A refused line records a failure with the parser's own message and
  // yields a default Input, so the checks that follow still have a value to look at.
  static DriverLine::Input Read(const std::string& text) {
    std::string error;
    const auto input = DriverLine::Split(text).ReadInput(error);
    EXPECT_TRUE(input) << text << ": " << error;
    return input.value_or(DriverLine::Input{});
  }
  // The reverse of Read: the line must be refused, and the message it left is handed back for an
  // exact comparison.
  static std::string Error(const std::string& text) {
    std::string error;
    EXPECT_FALSE(DriverLine::Split(text).ReadInput(error)) << text;
    return error;
  }
};

TEST_F(DriverLineInput, ReadsTimeKeysFocusAndPointerPlaces) {
  EXPECT_EQ(Read("step 1").frames, 50);
  // Time is read at 50 frames a second, and 0.07 * 50 = 3.5 comes out as 4, so a part frame is not
  // cut off.
  EXPECT_EQ(Read("step 0.07").frames, 4);
  EXPECT_EQ(Read("frames 3").frames, 3);
  const DriverLine::Input key = Read("key up r");
  EXPECT_EQ(key.kind, Kind::Key);
  EXPECT_EQ(key.key, Key::R);
  EXPECT_FALSE(key.on);
  EXPECT_TRUE(Read("focus gained").on);
  const DriverLine::Input down = Read("down 10.5 20");
  EXPECT_EQ(down.kind, Kind::Down);
  EXPECT_EQ(down.at.x, 10.5f);
  EXPECT_EQ(down.at.y, 20.0f);
  EXPECT_EQ(Read("quit").kind, Kind::Quit);
  // 86400 seconds * 50 frames = 4320000, the same limit that a count of frames has.
  EXPECT_EQ(Read("step 86400").frames, 4320000);  // a day, the most one line waits
  // Splitting accepts any command word; IsInput tells the input and time commands from the others.
  EXPECT_FALSE(DriverLine::Split("dump").IsInput());
}

// The two readings are compared with each other, so no pixel position is written here that would
// depend on the camera or the screen.
TEST_F(DriverLineInput, ATapOrPressAtAnObjectTakesItsScreenPosition) {
  const ObjectRef plate = Instantiate(ObjectTemplate{.name = "Plate"});
  const DriverLine::Input byName = Read("tap Plate");
  const DriverLine::Input byId = Read("down #" + std::to_string(plate->id()));
  EXPECT_EQ(byName.kind, Kind::Tap);
  EXPECT_EQ(byId.at.x, byName.at.x);
  EXPECT_EQ(byId.at.y, byName.at.y);
}

// Two pages each have a close control of one name; only the shown one is pressed.
TEST_F(DriverLineInput, ANameTakesTheShownObjectOfThatName) {
  // The hidden object is made first and stands on the other side, so taking the first match by
  // name would give a different x from the shown one.
  Instantiate(ObjectTemplate{.name = "Close", .active = false, .position = {-3, 0, 0}});
  const ObjectRef shown = Instantiate(ObjectTemplate{.name = "Close", .position = {3, 0, 0}});
  const DriverLine::Input tap = Read("tap Close");
  const DriverLine::Input byId = Read("tap #" + std::to_string(shown->id()));
  EXPECT_EQ(tap.at.x, byId.at.x);
  EXPECT_EQ(tap.at.y, byId.at.y);
}

TEST_F(DriverLineInput, WordsThatDoNotReadSayWhy) {
  EXPECT_EQ(Error("step -1"), "step needs seconds from 0 to 86400 (a day), got \"-1\"");
  EXPECT_EQ(Error("step inf"), "step needs seconds from 0 to 86400 (a day), got \"inf\"");
  // A finite number can be out of range too: 1e20 seconds is refused by the same rule as "inf".
  EXPECT_EQ(Error("step 1e20"), "step needs seconds from 0 to 86400 (a day), got \"1e20\"");
  // A count is whole: 2.5 is refused and not rounded, unlike the part frames that a time in
  // seconds may give.
  EXPECT_EQ(Error("frames 2.5"), "frames needs a count from 0 to 4320000 (a day), got \"2.5\"");
  EXPECT_EQ(Error("frames 4320001"),
            "frames needs a count from 0 to 4320000 (a day), got \"4320001\"");
  // A lone number is taken as an unfinished X Y pair and not as a name, so the message differs
  // from the one for "Nowhere".
  EXPECT_EQ(Error("down 10"), "down needs X Y, #ID or NAME, got \"10\"");
  EXPECT_EQ(Error("move 1e7 0"), "move needs X and Y within 1000000 pixels, got \"1e7 0\"");
  EXPECT_EQ(Error("tap Nowhere"), "no object Nowhere");
  EXPECT_EQ(Error("up now"), "up takes no arguments");
  EXPECT_EQ(Error("key down q"), "key needs down|up and Escape|p|r, got \"down q\"");
  EXPECT_EQ(Error("focus away"), "focus needs gained or lost");
}

}  // namespace
}  // namespace sp
