// The daily reward on the menu, driven with the wall clock: opening, claims,
// the day cycle, the reminders a claim schedules, and bad stored values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player_services/j_notification.h"
#include "tests/notifications/notification_test_helpers.h"

namespace sp::testing {
namespace {

using nlohmann::json;

// Start-up at `now` (the first-run set-up stamps "DailyReward" with it), then
// the menu, long enough for the first label update and the panel's tween.
std::string OpenMenuAt(const std::string& now) {
  return "now " + now + "\nstart\nstep 0.1\nload Menu-qz\nstep 1.5\n";
}

class DailyRewardScenario : public ::testing::Test {
 protected:
  // The remote switch is on, as the built-in configuration has it.
  DailyRewardScenario() {
    // The switch is static and outlives the session, so the destructor has to clear it or later
    // tests would inherit it. The session member already exists when this body runs, but no script
    // has been played yet.
    JNotification::showNotification = [] { return true; };
  }
  ~DailyRewardScenario() override { JNotification::showNotification = nullptr; }
  DriverSession s;
};

TEST_F(DailyRewardScenario, FirstRunOpensThePanelWithDayOneLit) {
  // Start-up stamps the reward as due at once, so the first visit to the menu finds it ready. The
  // 1.5 s in the script let the panel grow to full scale before the dump.
  const json d = s.RunAndDump(OpenMenuAt("2027-03-01 09:59:58"));
  EXPECT_EQ(Field(d, "DailyReward", "DailyReward", "isGain"), true);
  EXPECT_EQ(Field(d, "DailyReward", "DailyReward", "isLoadedPanel"), true);
  EXPECT_TRUE(Active(d, "DailyRewardPanel"));
  EXPECT_EQ((*FindObject(d, "DailyRewardPanel"))["scale"], json::array({1, 1, 1}));
  EXPECT_TRUE(Active(d, "Today1"));
  for (const char* other : {"Today2", "Today3", "Today4"}) EXPECT_FALSE(Active(d, other)) << other;
  EXPECT_EQ((*FindObject(d, "DailyRewardTime"))["label"], "");  // due: the empty text
  EXPECT_EQ((*FindObject(d, "CoinsBalance"))["label"], "Reward coins 0");
}

TEST_F(DailyRewardScenario, ClaimAtTenPaysAndSchedulesTheReminders) {
  s.RunAndDump(OpenMenuAt("2027-03-01 09:59:58"));
  const json d = s.RunAndDump("now 2027-03-01 10:00:00\ntap ClaimDay1\nstep 1.5");
  // The claim at 10:00:00 sets the next reward 24 hours ahead and the three reminders one, three
  // and six hours ahead. The reminders of the first run do not show here, because they belong to
  // the previous dump.
  EXPECT_EQ(Scheduled(d), (std::vector<std::string>{
                              "game_reward Today Reward 2027-03-02 10:00:00",
                              "game_engagement More Customer! 2027-03-01 11:00:00",
                              "game_engagement Get More Reward! 2027-03-01 13:00:00",
                              "game_engagement Hi Again! 2027-03-01 16:00:00",
                          }));
  // The effects keep the order in which they were scheduled, so index 0 is the reward and index 1
  // the first reminder.
  const auto reward = EffectsOf(d, "notification");
  EXPECT_EQ(reward[0]["body"], "Today Reward is available Tap to play and claim");
  EXPECT_EQ(reward[1]["body"], "Customers are waiting ");
  EXPECT_EQ(d["prefs"]["Coins"], 50);
  EXPECT_EQ(d["prefs"]["GameDay"], 2);
  EXPECT_EQ(d["prefs"]["IsNotificationSet"], 1);
  EXPECT_EQ(d["prefs"]["DailyReward"], "2027-03-02 10:00:00");
  EXPECT_EQ((*FindObject(d, "DailyRewardPanel"))["scale"], json::array({0, 0, 0}));
  EXPECT_TRUE(Active(d, "DailyRewardPanel"));  // shrunk, not hidden
  EXPECT_EQ((*FindObject(d, "CoinsBalance"))["label"], "Reward coins 50");
  EXPECT_EQ((*FindObject(d, "DailyRewardTime"))["label"], "59:59");  // 23 h 59 min 59 s

  // Still pending: the three of the first run's arming and the four above.
  const json list = s.RunAndDump("sdk notifications");
  ASSERT_EQ(EffectsOf(list, "pending_notifications")[0]["count"], 7);
  const auto pending = EffectsOf(list, "pending_notification");
  // The last entry is the latest one: tomorrow's reward at 10:00 comes after all six reminders,
  // which fall due today.
  EXPECT_EQ(pending.back()["title"], "Today Reward");  // soonest first
  EXPECT_EQ(pending.back()["reschedule"], false);
}

TEST_F(DailyRewardScenario, ASecondTapWhileShrinkingPaysNothing) {
  s.RunAndDump(OpenMenuAt("2027-03-01 09:59:58"));
  // The first tap claims, the second lands before the panel has begun to shrink visibly, and the
  // third comes half a second later. Coins of 100 or 150, or eight scheduled notifications, would
  // mean a repeated claim got through.
  const json d = s.RunAndDump("tap ClaimDay1\ntap ClaimDay1\nstep 0.5\ntap ClaimDay1");
  EXPECT_EQ(d["prefs"]["Coins"], 50);
  EXPECT_EQ(d["prefs"]["GameDay"], 2);
  EXPECT_EQ(Scheduled(d).size(), 4u);
}

TEST_F(DailyRewardScenario, OnlyTodaysButtonClaims) {
  s.RunAndDump(OpenMenuAt("2027-03-01 09:59:58"));
  const json d = s.RunAndDump("tap ClaimDay2\ntap ClaimDay4");
  // No claim may have written the coins yet, so the key can be missing; value() then gives 0 where
  // a plain lookup would not.
  EXPECT_EQ(d["prefs"].value("Coins", 0), 0);
  EXPECT_EQ(Field(d, "DailyReward", "DailyReward", "isClaimed"), false);
}

TEST_F(DailyRewardScenario, DayFourWrapsToOneAndTheNextOpeningLightsButtonOne) {
  // The day is stored before start-up, so the panel already reads 4 when it opens.
  const json open = s.RunAndDump("pref set GameDay int 4\n" + OpenMenuAt("2027-03-01 09:59:58"));
  EXPECT_TRUE(Active(open, "Today4"));
  EXPECT_FALSE(Active(open, "Today1"));
  const json claimed = s.RunAndDump("tap ClaimDay4");
  EXPECT_EQ(claimed["prefs"]["GameDay"], 1);
  EXPECT_EQ(claimed["prefs"]["Coins"], 300);
  // The claim was made just before 10:00:00, so 10:00:01 a day later is past the due time. Loading
  // the menu again also makes a new panel object, which is free to open.
  const json next = s.RunAndDump("now 2027-03-02 10:00:01\nload Menu-qz\nstep 1.5");
  EXPECT_TRUE(Active(next, "Today1"));
  EXPECT_FALSE(Active(next, "Today4"));
}

TEST_F(DailyRewardScenario, ThePanelOpensOncePerLifeOfTheMenu) {
  s.RunAndDump(OpenMenuAt("2027-03-01 09:59:58") + "tap ClaimDay1\n");
  // A day later in the same menu the timer is due again, but this panel
  // object has opened once already.
  const json d = s.RunAndDump("now 2027-03-02 10:00:30\nstep 2");
  EXPECT_EQ((*FindObject(d, "DailyRewardPanel"))["scale"], json::array({0, 0, 0}));
  EXPECT_EQ(d["prefs"]["GameDay"], 2);
}

TEST_F(DailyRewardScenario, ClaimWithoutTheNotificationObjectStillAdvances) {
  // The menu straight from the driver: no services root, so no JNotification.
  const json d = s.RunAndDump(
      "now 2027-03-01 10:00:00\npref set DailyReward text 2027-03-01 09:00:00\n"
      "load Menu-qz\nstep 1.5\ntap ClaimDay1\nstep 0.5");
  // Without start-up nothing stamps the due time, so the script stores one an hour in the past to
  // make the reward claimable.
  EXPECT_EQ(d["prefs"]["GameDay"], 2);
  EXPECT_EQ(d["prefs"]["Coins"], 50);
  // The clock runs on with the steps: 1.5 s after 10:00:00 the claim re-arms for 24 hours later,
  // which is stored in whole seconds as 10:00:01.
  EXPECT_EQ(d["prefs"]["DailyReward"], "2027-03-02 10:00:01");
  EXPECT_EQ((*FindObject(d, "DailyRewardPanel"))["scale"], json::array({0, 0, 0}));
  EXPECT_TRUE(EffectsOf(d, "notification").empty());
}

TEST_F(DailyRewardScenario, SwitchOffSchedulesNothingAndLeavesTheFlagCleared) {
  // This replaces the switch set by the fixture and must come before start-up, since the first run
  // would otherwise arm its own reminders.
  JNotification::showNotification = [] { return false; };
  s.RunAndDump(OpenMenuAt("2027-03-01 09:59:58"));
  const json off = s.RunAndDump("tap ClaimDay1\nstep 0.5");
  EXPECT_TRUE(EffectsOf(off, "notification").empty());
  EXPECT_EQ(off["prefs"]["IsNotificationSet"], 0);
  EXPECT_EQ(off["prefs"]["GameDay"], 2);  // the claim itself goes on
}

TEST_F(DailyRewardScenario, AReminderThatFallsDueIsShownAndLeavesThePendingList) {
  s.RunAndDump(OpenMenuAt("2027-03-01 09:59:58") + "now 2027-03-01 10:00:00\ntap ClaimDay1\n");
  const json d = s.RunAndDump("now 2027-03-01 11:00:00\nframes 1\nsdk notifications");
  const auto shown = EffectsOf(d, "notification_shown");
  // The first run's "More Customer!" (due 10:59:58) and the claim's (11:00).
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]["title"], "More Customer!");
  EXPECT_EQ(shown[1]["at"], "2027-03-01 11:00:00");
  // Seven were pending after the claim, three from the first run and four from the claim; two have
  // been shown, so five remain.
  EXPECT_EQ(EffectsOf(d, "pending_notifications")[0]["count"], 5);
}

TEST_F(DailyRewardScenario, ClockMovedBackADayLengthensTheWait) {
  s.RunAndDump(OpenMenuAt("2027-03-01 09:59:58") + "now 2027-03-01 10:00:00\ntap ClaimDay1\n");
  // The stored due time stays at 2027-03-02 10:00:00 while the clock drops back to 28 February,
  // almost two days before it. From a full day upwards the label gives just the days. The reloaded
  // panel stays shut, as nothing is due.
  const json d = s.RunAndDump("now 2027-02-28 10:00:00\nload Menu-qz\nstep 1.5");
  // 1 day 23:59:58 left where there were 23:59:58.
  EXPECT_EQ((*FindObject(d, "DailyRewardTime"))["label"], "1 Days");
  EXPECT_EQ(Field(d, "DailyReward", "DailyReward", "isLoadedPanel"), false);
  EXPECT_FALSE(Active(d, "DailyRewardPanel"));
}

TEST_F(DailyRewardScenario, ClockMovedForwardAYearOpensTheNextDay) {
  s.RunAndDump(OpenMenuAt("2027-03-01 09:59:58") + "now 2027-03-01 10:00:00\ntap ClaimDay1\n");
  const json d = s.RunAndDump("now 2028-03-01 10:00:00\nload Menu-qz\nstep 1.5\ntap ClaimDay2");
  // A long absence neither skips days nor restarts the cycle: day 2 pays 100 on top of the first
  // 50 and the day moves on by one. The next due time counts from this claim, not from the one
  // missed a year earlier.
  EXPECT_EQ(d["prefs"]["Coins"], 150);
  EXPECT_EQ(d["prefs"]["GameDay"], 3);
  EXPECT_EQ(d["prefs"]["DailyReward"], "2028-03-02 10:00:01");
}

TEST_F(DailyRewardScenario, AnUnreadableDueTimeIsDueNowAndRewritten) {
  // The bad text is stored after start-up, because the first-run set-up would overwrite it with a
  // valid time.
  const json d = s.RunAndDump(
      "now 2027-03-01 10:00:00\nstart\nstep 0.1\npref set DailyReward text next tuesday\n"
      "load Menu-qz\nstep 1.5");
  EXPECT_TRUE(Active(d, "Today1"));
  EXPECT_TRUE(HasLogLine(d, "\"next tuesday\" is not a date-time; treating it as due now"));
  // Comparing 16 characters stops at the minute, so the test does not depend on the second in
  // which the value was rewritten.
  EXPECT_EQ(d["prefs"]["DailyReward"].get<std::string>().substr(0, 16), "2027-03-01 10:00");
}

// Values outside the cycle, from an edited or damaged store.
TEST(DailyRewardBadInput, AGameDayOutsideTheCycleLightsDayOne) {
  // The values 0 and 5 lie just outside the cycle on either side. A claim then goes on from day 1,
  // so it pays 50 and stores day 2. Each value gets its own session, since a claim changes the
  // store.
  for (int stored : {0, -3, 99, 5}) {
    DriverSession fresh;
    const json open = fresh.RunAndDump("pref set GameDay int " + std::to_string(stored) + "\n" +
                                       OpenMenuAt("2027-03-01 09:59:58"));
    EXPECT_TRUE(Active(open, "Today1")) << stored;
    EXPECT_TRUE(HasLogLine(open, "is outside 1 to 4; using 1")) << stored;
    const json claimed = fresh.RunAndDump("tap ClaimDay1");
    EXPECT_EQ(claimed["prefs"]["GameDay"], 2) << stored;
    EXPECT_EQ(claimed["prefs"]["Coins"], 50) << stored;
  }
}

TEST(DailyRewardBadInput, CoinsNearTheTopStopThereInsteadOfWrapping) {
  struct Case {
    int stored;
    int day;
    int expected;
  };
  // The days used pay 50, 300 and 100. 2147483600 + 50 would pass the largest int and stops at
  // 2147483647; 2147483547 + 100 lands on it exactly; 2147483500 + 50 still fits and must not be
  // cut.
  for (const Case c : {Case{2147483600, 1, 2147483647}, Case{2147483647, 4, 2147483647},
                       Case{2147483547, 2, 2147483647}, Case{2147483500, 1, 2147483550}}) {
    DriverSession fresh;
    const std::string day = std::to_string(c.day);
    const json d = fresh.RunAndDump("pref set Coins int " + std::to_string(c.stored) +
                                    "\npref set GameDay int " + day + "\n" +
                                    OpenMenuAt("2027-03-01 09:59:58") + "tap ClaimDay" + day);
    EXPECT_EQ(d["prefs"]["Coins"], c.expected) << c.stored << " day " << c.day;
  }
}

}  // namespace
}  // namespace sp::testing
