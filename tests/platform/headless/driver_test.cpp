/*
 * Runs short scripts through a Driver and checks the JSON it prints, one value to a line. The
 * fixture registers a scene with two objects, one of which carries a Counter that counts its
 * frames and the taps that hit it. Run gives the script to a new Driver, keeps the returned status
 * and parses the output, in which dumps and errors appear but successful commands leave nothing.
 * The number of values is therefore part of what each script is tested for. Engine state such as
 * the log outlives a single Run, so a test can look at it afterwards or run a second script on
 * top.
 */
#include "platform/headless/driver.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/engine.h"
#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

// A probe for the scripts: its fields change through frames, taps and the set command, and Fields
// makes them visible to dump under the names given there.
class Counter : public ComponentOf<Counter> {
 public:
  static constexpr const char* kClassName = "Counter";
  int steps = 0;
  float speed = 1;
  std::string word = "hi";
  ObjectRef friendObject;
  // Shared by all Counters and by all tests in the process, so SetUp puts it back to 0. Scripts
  // reach it as "Counter.taps", with no object before it.
  static inline int taps = 0;
  void Step() override {
    ++steps;
    // A tap counts only in a frame where the button is released and the ray through the pointer
    // meets this very object, so a release over something else leaves the count alone.
    if (MouseButtonUp() && Raycast(MousePosition()) == self()) ++taps;
  }
  void Fields(FieldVisitor& v) override {
    v.Field("steps", steps);
    v.Field("speed", speed);
    v.Field("word", word);
    v.Field("friendObject", friendObject);
  }
};

class DriverTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Counter::taps = 0;
    // Puts the static under the class name in the dump's "statics", apart from the fields of each
    // object.
    RegisterStatics("Counter", [](FieldVisitor& v) { v.Field("taps", Counter::taps); });
    RegisterScene("Startup", [] {
      // The order of creation matters: the scripts call this object #1 and the one named "other"
      // #2.
      ObjectTemplate t{.name = "button", .position = {1, 1, 0}};
      // The collider is what the pick ray can hit; without it no tap would reach the Counter.
      t.collider = BoxCollider{};
      t.label = Label{.text = "Play"};
      t.With<Counter>();
      Instantiate(t);
      Instantiate(ObjectTemplate{.name = "other"});
    });
  }
  // Each call makes a new Driver, whose start command is to load "Startup". The output is
  // collected whole and parsed afterwards; a line that is not valid JSON makes parse throw, which
  // fails the test.
  std::vector<nlohmann::json> Run(const std::string& script) {
    std::ostringstream out;
    Driver d(out, "Startup");
    std::istringstream in(script);
    status = d.Run(in);
    std::vector<nlohmann::json> lines;
    std::istringstream read(out.str());
    for (std::string line; std::getline(read, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  // Holds -1 until a script has run, which is neither the 0 of a script without errors nor the 1
  // of a script with at least one.
  int status = -1;
};

TEST_F(DriverTest, DumpShowsObjectsComponentsStaticsAndPrefs) {
  // At 50 frames a second, 0.1 seconds are 5 frames, hence frame 5 and 5 steps below. A text
  // preference takes the rest of the line, so "a b" keeps its space.
  auto out = Run("start\npref set Coins int 5\npref set Name text a b\nstep 0.1\ndump\n");
  ASSERT_EQ(out.size(), 1u);
  const auto& d = out[0];
  EXPECT_EQ(d["scene"], "Startup");
  EXPECT_EQ(d["frame"], 5);
  EXPECT_DOUBLE_EQ(d["time"].get<double>(), 0.1);
  const auto& button = d["objects"][0];
  EXPECT_EQ(button["id"], 1);
  EXPECT_EQ(button["label"], "Play");
  EXPECT_EQ(button["components"]["Counter"]["steps"], 5);
  EXPECT_EQ(button["pos"], nlohmann::json::array({1.0, 1.0, 0.0}));
  EXPECT_EQ(d["statics"]["Counter"]["taps"], 0);
  EXPECT_EQ(d["prefs"]["Coins"], 5);
  EXPECT_EQ(d["prefs"]["Name"], "a b");
  EXPECT_EQ(status, 0);
}

TEST_F(DriverTest, TapByIdOrNameGoesThroughThePickRay) {
  auto out = Run("start\ntap #1\ntap button\ntap other\ndump\n");
  ASSERT_EQ(out.size(), 1u);
  // Three taps are played, but only "#1" and "button" lead to the object with the Counter.
  EXPECT_EQ(out[0]["statics"]["Counter"]["taps"], 2);
}

TEST_F(DriverTest, SetWritesComponentAndClassLevelFields) {
  auto out =
      Run("start\nset #1 Counter.speed 2.5\nset #1 Counter.word two words\n"
          "set #1 Counter.friendObject #2\nset Counter.taps 7\ndump\n");
  ASSERT_EQ(out.size(), 1u);
  const auto& c = out[0]["objects"][0]["components"]["Counter"];
  EXPECT_EQ(c["speed"], 2.5);
  EXPECT_EQ(c["word"], "two words");
  // A reference is written as "#2" in the script and appears in the dump as the bare id.
  EXPECT_EQ(c["friendObject"], 2);
  EXPECT_EQ(out[0]["statics"]["Counter"]["taps"], 7);
}

// A field takes only what its type holds; the value it had stays.
TEST_F(DriverTest, AValueOutOfItsFieldsRangeIsRefused) {
  auto out =
      Run("start\nset #1 Counter.speed 1e308\nset #1 Counter.speed -3.5e38\n"
          "set #1 Counter.steps 2147483648\nset Counter.taps -2147483649\n"
          "set #1 Counter.speed 3.4e38\nset Counter.taps -2147483648\ndump\n");
  ASSERT_EQ(out.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i]["line"], i + 2);
  EXPECT_EQ(out[0]["error"],
            "\"1e308\" is not a value for speed (expected a number that fits a float, within "
            "3.4e38)");
  EXPECT_EQ(out[2]["error"],
            "\"2147483648\" is not a value for steps (expected an integer from -2147483648 to "
            "2147483647)");
  // A float reaches about 3.4028e38, so 3.4e38 still fits where -3.5e38 did not.
  EXPECT_FLOAT_EQ(out[4]["objects"][0]["components"]["Counter"]["speed"].get<float>(), 3.4e38f);
  // The smallest 32-bit integer is accepted; the refused -2147483649 is one below it.
  EXPECT_EQ(out[4]["statics"]["Counter"]["taps"], -2147483648LL);
}

TEST_F(DriverTest, EveryBadLineAnswersAnErrorWithItsLineAndTheScriptGoesOn) {
  const char* script =
      "start\n"
      "bogus\n"                    // 2
      "step x\n"                   // 3
      "tap #99\n"                  // 4
      "set #1 Counter.speed q\n"   // 5
      "set #1 Nothing.x 1\n"       // 6
      "pref set K int 1.5\n"       // 7
      "now 2026-02-30 00:00:00\n"  // 8
      "key down Space\n"           // 9
      "load Nowhere\n"             // 10
      "# a comment\n"
      "dump # trailing comment\n";
  auto out = Run(script);
  ASSERT_EQ(out.size(), 10u);
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(out[i].contains("error")) << out[i].dump();
    EXPECT_EQ(out[i]["line"], i + 2);
  }
  EXPECT_TRUE(out[9].contains("objects"));
  // One bad line is enough for status 1, even though the last command succeeded.
  EXPECT_EQ(status, 1);
}

// Bytes that are not UTF-8 anywhere in a line, even where its text would
// be an error anyway, get the error with the bytes escaped; the script goes on.
TEST_F(DriverTest, ALineThatIsNotTextIsAnsweredWithItsBytesEscaped) {
  // The last entry passes its length of 9 because it holds a zero byte, at which a plain literal
  // would end.
  const std::string lines[] = {
      "set \xff\xfe.x 1",            // where an error text would quote it
      "pref set K text caf\xc3",     // cut in the middle of a character
      "tap \xc0\xaf",                // an overlong '/'
      "# \xed\xa0\x80 a surrogate",  // in a comment
      std::string("os \0 nul\x80", 9),
  };
  std::string script = "start\n";
  for (const std::string& line : lines) script += line + "\n";
  auto out = Run(script + "pref set Ok text caf\xc3\xa9\ndump\n");
  ASSERT_EQ(out.size(), 6u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(out[i]["line"], i + 2);
    EXPECT_NE(out[i]["error"].get<std::string>().find("is not UTF-8 text"), std::string::npos);
  }
  // Bytes are counted from 1: "set " takes four, so the first bad one is byte 5.
  EXPECT_EQ(out[0]["error"], "the line is not UTF-8 text (byte 5): \"set \\xFF\\xFE.x 1\"");
  // The same letter with both of its bytes is valid text and is stored unchanged.
  EXPECT_EQ(out[5]["prefs"]["Ok"], "caf\xc3\xa9");
  // The line cut inside a character is refused whole, so not even the readable part of its value
  // is stored.
  EXPECT_FALSE(out[5]["prefs"].contains("K"));
}

// A screen is 16 to 8192 pixels a side: a shot of it stays a picture, not
// gigabytes, and its shape a shape.
TEST_F(DriverTest, AScreenSideOutsideSixteenTo8192IsRefused) {
  auto out = Run("screen 4000 50000\nscreen 3000 1\nscreen 0 720\nscreen 16 8192\n");
  ASSERT_EQ(out.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(out[i]["line"], i + 1);
  EXPECT_EQ(out[0]["error"], "screen needs W H from 16 to 8192 pixels, got \"4000 50000\"");
  EXPECT_EQ(ScreenWidth(), 16);
  EXPECT_EQ(ScreenHeight(), 8192);
}

TEST_F(DriverTest, NowSetsTheWallClockWhichAdvancesWithFrames) {
  Run("now 2026-12-23 10:00:00\nstep 2\n");
  EXPECT_EQ(FormatDateTime(WallClockNow()), "2026-12-23 10:00:02");
}

TEST_F(DriverTest, LogAndEffectsAreReportedOnceEach) {
  auto out = Run("start\ndump\ndump\n");
  // Logged after the first Driver is gone, yet the next script's first dump lists it together with
  // "x". The waiting entries belong to the engine and not to one Driver, and a dump takes them
  // out.
  Log("between");
  ASSERT_EQ(out.size(), 2u);
  EmitEffect({"toast", {{"text", std::string("hi")}}});
  Log("x");
  auto more = Run("dump\ndump\n");
  EXPECT_EQ(more[0]["log"].size(), 2u);
  EXPECT_EQ(more[0]["effects"][0]["kind"], "toast");
  EXPECT_EQ(more[0]["effects"][0]["text"], "hi");
  EXPECT_TRUE(more[1]["log"].empty());
  EXPECT_TRUE(more[1]["effects"].empty());
}

TEST_F(DriverTest, QuitStopsReadingTheScript) {
  auto out = Run("start\nquit\ndump\n");
  EXPECT_TRUE(out.empty());
}

TEST_F(DriverTest, ExtensionsOfTwoWordsWinOverOneWord) {
  std::vector<std::string> calls;
  // The comma expression records the call and then returns an empty text, which means success. A
  // text that is not empty becomes the error for the line.
  RegisterDriverCommand("sdk",
                        [&](const std::string& a) { return calls.push_back("sdk:" + a), ""; });
  RegisterDriverCommand("sdk atlas", [&](const std::string& a) {
    calls.push_back("atlas:" + a);
    return a == "bad" ? std::string("atlas says no") : std::string();
  });
  auto out = Run("sdk atlas fill on\nsdk vista ready\nsdk atlas bad\n");
  // "sdk atlas" takes its own lines and gets only what follows both words. "sdk vista" is not
  // registered, so "sdk" runs with "vista ready" as its argument.
  EXPECT_EQ(calls, (std::vector<std::string>{"atlas:fill on", "sdk:vista ready", "atlas:bad"}));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]["error"], "atlas says no");
  EXPECT_EQ(out[0]["line"], 3);
}

// A recording stops at its first bad line; a plain script goes on.
TEST_F(DriverTest, ARecordingStopsAtItsFirstBadLine) {
  struct Case {
    const char* script;
    int line;
    const char* says;
  };
  // The first two scripts lack the final newline. Even "frames 3" counts as cut off there, though
  // it reads well, because it may be the start of a longer line such as "frames 30".
  const Case cases[] = {
      {"recording 1\nstart\nframes 2\nfram", 4, "cut off"},
      {"recording 1\nstart\nframes 2\nframes 3", 4, "cut off"},
      {"recording 2\nstart\ndump\n", 1, "newer sandpiper; this one reads format 1"},
      {"recording 1\nstart\nwobble 3\ndump\n", 3, "unknown command \"wobble\"; replay stops"},
      {"recording 1\nstart\ntap \xff\ndump\n", 3, "not UTF-8 text (byte 5): \"tap \\xFF\"; replay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    auto out = Run(c.script);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(out.size(), 1u) << "nothing after the bad line runs";
    EXPECT_EQ(out[0]["line"], c.line);
    EXPECT_NE(out[0]["error"].get<std::string>().find(c.says), std::string::npos)
        << out[0]["error"];
  }
  // Two outputs: the error for "wobble" and the dump, which runs although no newline ends it.
  auto plain = Run("start\nwobble 3\ndump");
  EXPECT_EQ(plain.size(), 2u) << "a script that is no recording runs on, its last line too";
}

}  // namespace
}  // namespace sp
