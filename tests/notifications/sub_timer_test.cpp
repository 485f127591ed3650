// SubTimer on the fixed-step clock: the countdown text, composite formatting,
// the label update interval and the stored due time.
#include "flow/sub_timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

// Exercises SubTimer, which keeps an absolute due time as text in the preferences and derives its
// countdown from that and the wall clock. The fixture sets the clock to 10:00:00, and Frames
// advances it by one second per 50 frames, so label updates and stored times can be predicted
// exactly. A probe on the timer's object counts the messages sent when the time is due. Tests that
// need a particular due time write the preference before creating the timer, since creation fills
// in only an absent key.
constexpr const char* kKey = "TestTimerTime";

// Counts the timer's message to its object.
struct GainProbe : ComponentOf<GainProbe> {
  static constexpr const char* kClassName = "GainProbe";
  int gains = 0;
  bool Message(std::string_view name) override {
    // Other messages, such as StartNextTime, are left out, so gains counts due notices alone.
    if (name != "GainSomethingByTime") return false;
    ++gains;
    return true;
  }
};

class SubTimerTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    SetWallClock(now);
  }
  // A timer with a label and a probe; `configure` runs before it is created.
  SubTimer& Make(const std::function<void(SubTimer&)>& configure = {}) {
    ObjectTemplate labelTpl{.name = "TimerLabel"};
    // The placeholder text lets a test tell a label that was never updated from one that was set
    // to the empty text.
    labelTpl.label = Label{.text = "unset"};
    label = Instantiate(labelTpl);
    ObjectTemplate tpl{.name = "Timer"};
    tpl.With<SubTimer>([&](SubTimer& t) {
      t.prefString = kKey;
      t.dicKeyType = kKey;
      t.keys = {kKey};
      t.timeText = {label};
      // Runs after the defaults above, so a test can replace any of them, the key list included.
      if (configure) configure(t);
    });
    tpl.With<GainProbe>();
    // Each call replaces label and timer, so LabelText and Gains refer to the most recently made
    // timer.
    timer = Instantiate(tpl);
    return *timer->GetComponent<SubTimer>();
  }
  std::string LabelText() { return label->label->text; }
  int Gains() { return timer->GetComponent<GainProbe>()->gains; }

  const int64_t now = *ParseDateTime("2027-03-01 10:00:00");
  ObjectRef label, timer;
};

TEST(SubTimerText, CountdownShowsDaysOrMinutesAndSeconds) {
  struct Case {
    int64_t remaining;
    const char* expected;
  };
  // From one day up, only whole days are shown: 97200 seconds divided by 86400 gives 1. Below a
  // day the hours are dropped, so 7507 seconds, which is 2 h 5 min 7 s, reads 05:07.
  for (const Case& c : {
           Case{86400 + 3 * 3600, "1 Days"},
           Case{86400, "1 Days"},
           Case{3 * 86400 + 59, "3 Days"},
           Case{86399, "59:59"},  // hours are not shown
           Case{59 * 60 + 59, "59:59"},
           Case{2 * 3600 + 5 * 60 + 7, "05:07"},
           Case{1, "00:01"},
       })
    EXPECT_EQ(SubTimer::Countdown(c.remaining), c.expected) << c.remaining;
}

TEST(SubTimerText, FormatTextFillsPlaceholders) {
  struct Case {
    const char* format;
    const char* expected;
  };
  const std::vector<std::string> args = {"05:07", "x"};
  // Doubled braces become literal ones, so {{0}} prints {0}. A placeholder that is not a number or
  // is never closed stays as written, while a number past the arguments yields nothing.
  for (const Case& c : {
           Case{"{0}", "05:07"},
           Case{"Next gift in {0} ({1})", "Next gift in 05:07 (x)"},
           Case{"{1}{0}{1}", "x05:07x"},
           Case{"{2}|", "|"},  // no such argument: nothing
           Case{"{{0}} {0}", "{0} 05:07"},
           Case{"{a} {0", "{a} {0"},
           Case{"", ""},
       })
    EXPECT_EQ(SubTimer::FormatText(c.format, args), c.expected) << c.format;
}

TEST_F(SubTimerTest, TimerTextByRemainingTime) {
  struct Case {
    int64_t offset;  // due minus now
    const char* expected;
  };
  SubTimer& t = Make();
  for (const Case& c : {
           Case{86400 + 3 * 3600, "1 Days"},
           Case{59 * 60 + 59, "59:59"},
           Case{2 * 3600 + 5 * 60 + 7, "05:07"},
           Case{0, ""},  // due: the empty text
           Case{-86400, ""},
       }) {
    // The timer is not recreated, so this also shows that TimerText reads the stored time afresh
    // at each call.
    prefs.SetText(kKey, FormatDateTime(now + c.offset));
    EXPECT_EQ(t.TimerText(), c.expected) << c.offset;
  }
  // The offsets 0 and -86400 are the two due cases, so a due time equal to the current time
  // already counts as due.
  EXPECT_EQ(Gains(), 2);  // each due reading tells the object
}

TEST_F(SubTimerTest, CreatedArmsAnAbsentKeyAndKeepsAPresentOne) {
  Make([](SubTimer& t) {
    t.hoursToGo = 2;
    t.minuteToGo = 5;
    t.secondsToGo = 7;
  });
  // 10:00:00 plus 2 h 5 min 7 s.
  EXPECT_EQ(prefs.GetText(kKey), "2027-03-01 12:05:07");
  prefs.SetText(kKey, "2027-03-01 09:00:00");
  Make();
  EXPECT_EQ(prefs.GetText(kKey), "2027-03-01 09:00:00");
}

TEST_F(SubTimerTest, LabelsUpdateOnUnscaledTimeWhilePaused) {
  Make([](SubTimer& t) { t.text = "in {0}"; });  // 30 min by default
  // The wall clock keeps moving at a time scale of zero, and so must the countdown.
  SetTimeScale(0);
  // 49 frames are 0.98 seconds, just short of the one-second update interval.
  Frames(49);
  EXPECT_EQ(LabelText(), "unset");  // first update at 1 s
  Frames(1);
  EXPECT_EQ(LabelText(), "in 29:59");
  Frames(50);
  EXPECT_EQ(LabelText(), "in 29:58");
}

TEST_F(SubTimerTest, UpdateDelayZeroNeverUpdatesNorTells) {
  for (float delay : {0.0f, -1.0f}) {
    prefs.SetText(kKey, "2027-03-01 09:00:00");  // long due
    Make([delay](SubTimer& t) { t.updateDelay = delay; });
    // Four seconds, enough for several updates at the default interval, and the stored time is
    // already past.
    Frames(200);
    EXPECT_EQ(LabelText(), "unset") << delay;
    EXPECT_EQ(Gains(), 0) << delay;
  }
}

TEST_F(SubTimerTest, ADueTimerTellsAtEveryUpdateUntilReArmed) {
  prefs.SetText(kKey, "2027-03-01 09:00:00");
  SubTimer& t = Make();
  // Three seconds bring updates at 1, 2 and 3 s, each finding the timer still due and sending the
  // message again.
  Frames(150);
  EXPECT_EQ(Gains(), 3);
  t.StartNextTime();  // at 10:00:03
  Frames(100);
  EXPECT_EQ(Gains(), 3);
  // Re-arming at 10:00:03 set the due time to 10:30:03, so 29:58 is left at 10:00:05.
  t.UpdateLabel();  // at 10:00:05
  EXPECT_EQ(LabelText(), "29:58");
}

TEST_F(SubTimerTest, ContinuingTimerReArmsItselfWhenDue) {
  prefs.SetText(kKey, "2027-03-01 09:00:00");
  Make([](SubTimer& t) {
    t.shouldContinuToNextTime = true;
    t.minuteToGo = 10;
  });
  Frames(50);
  EXPECT_EQ(Gains(), 1);
  // The ten minutes count from the update at 10:00:01 that found the timer due, not from the old
  // due time of 09:00:00.
  EXPECT_EQ(prefs.GetText(kKey), "2027-03-01 10:10:01");
  // The update that re-arms still shows the empty text; the new countdown appears from the next
  // update on.
  EXPECT_EQ(LabelText(), "");
  Frames(100);
  EXPECT_EQ(Gains(), 1);
}

TEST_F(SubTimerTest, AnUnreadableDueTimeIsDueNowAndRewritten) {
  // The third value has the right layout but names a day that does not exist. An empty string
  // counts as a present key, so creation does not arm it.
  for (const char* stored : {"garbage", "", "2027-02-30 10:00:00", "01/03/2027 10:00"}) {
    prefs.SetText(kKey, stored);
    SubTimer& t = Make();
    // Drops anything logged during creation, so the single line expected below comes from
    // TimerText.
    TakeLogLines();
    EXPECT_EQ(t.TimerText(), "") << stored;
    EXPECT_EQ(prefs.GetText(kKey), "2027-03-01 10:00:00") << stored;
    const auto log = TakeLogLines();
    ASSERT_EQ(log.size(), 1u) << stored;
    EXPECT_NE(log[0].find("is not a date-time; treating it as due now"), std::string::npos);
  }
}

TEST_F(SubTimerTest, MessagesReArmAndFinish) {
  SubTimer& t = Make([](SubTimer& t) {
    t.minuteToGo = 0;
    t.hoursToGo = 24;
  });
  EXPECT_TRUE(timer->SendMessage("StartNextTime"));
  EXPECT_EQ(prefs.GetText(kKey), "2027-03-02 10:00:00");
  t.FinishTime();
  // FinishTime stores a moment one second ahead of the clock, which still stands at 10:00:00.
  EXPECT_EQ(prefs.GetText(kKey), "2027-03-01 10:00:01");
}

TEST_F(SubTimerTest, EveryLabelKindGetsTheText) {
  ObjectTemplate tpl{.name = "Extra"};
  tpl.label = Label{};
  const ObjectRef ui = Instantiate(tpl), gui = Instantiate(tpl), m1 = Instantiate(tpl),
                  m2 = Instantiate(tpl);
  SubTimer& t = Make([&](SubTimer& t) {
    t.timeTextUI = ui;
    t.timeTextGui = gui;
    t.timeTextMesh = {m1, m2};
    t.keys = {kKey, "unknownWord"};
    t.emptyText = "-";
    t.text = "{0} {1}";
  });
  t.UpdateLabel();
  // No frame has run, so the full default of 30 minutes shows for {0}. The unknown key fills {1}
  // with emptyText.
  for (ObjectRef o : {label, ui, gui, m1, m2}) EXPECT_EQ(o->label->text, "30:00 -");
}

}  // namespace
}  // namespace sp
