// DailyReward and NotifcationGain on the fixed-step clock, for what the menu
// scene does not reach: the delayed claim, short button lists, a missing
// timer, and the reminder re-arming's first start.
#include "flow/daily_reward.h"

#include <gtest/gtest.h>

#include <string>

#include "flow/notifcation_gain.h"
#include "flow/sub_timer.h"
#include "platform/sdk/local_notifications_simulator.h"
#include "player_services/j_notification.h"
#include "services/service_registry.h"
#include "tests/common/log_lines.h"
#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

using testing::LogHas;

class DailyRewardTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    SetWallClock(*ParseDateTime("2027-03-01 10:00:00"));
  }
  // A reward object with its timer (unless `withTimer` is false) and `buttons`
  // claim positions.
  DailyReward& Make(int buttons, bool withTimer = true) {
    // The panel starts hidden and at scale zero, so a test can tell activation from growth. Button
    // colliders start disabled. Positions are indexed by the day itself, so days 1 to 4 need five
    // buttons and position 0 stays unlit.
    ObjectTemplate panelTpl{.name = "Panel", .active = false, .scale = {0, 0, 0}};
    panel = Instantiate(panelTpl);
    ObjectTemplate tpl{.name = "Reward"};
    if (withTimer)
      tpl.With<SubTimer>([](SubTimer& t) { t.prefString = t.dicKeyType = "DailyReward"; });
    // The lambda captures the locals by reference, so the template must be used before Make
    // returns, as it is here.
    tpl.With<DailyReward>([&](DailyReward& r) {
      r.panel = panel;
      for (int i = 0; i < buttons; ++i) {
        ObjectTemplate button{.name = "Button" + std::to_string(i)};
        button.collider = BoxCollider{.enabled = false};
        r.claimButton.push_back(Instantiate(button));
        r.todaySymbol.push_back(Instantiate(ObjectTemplate{.name = "Mark" + std::to_string(i)}));
      }
    });
    reward = Instantiate(tpl);
    return *reward->GetComponent<DailyReward>();
  }
  ObjectRef panel, reward;
};

TEST_F(DailyRewardTest, AnimateToUpClaimsAfterASecondWithoutPaying) {
  DailyReward& r = Make(5);
  prefs.SetInt("Coins", 7);
  r.GainSomethingByTime();
  r.StartRoutine(r.AnimateToUP());
  // At 0.02 s a frame, 49 frames are 0.98 s and the fiftieth completes the second, which pins the
  // delay to the exact frame.
  Frames(49);
  EXPECT_FALSE(r.isClaimed);
  Frames(1);
  EXPECT_TRUE(r.isClaimed);
  EXPECT_FALSE(r.isGain);
  EXPECT_EQ(prefs.GetInt("GameDay"), 2);
  // This path marks the claim, advances the day and re-arms the timer, but coins are added by
  // OnClaimReward, which ignores a reward already claimed.
  EXPECT_EQ(prefs.GetInt("Coins"), 7);
  // Make sets no interval on the timer, so its default applies: one second of waiting plus 30
  // minutes after 10:00:00.
  EXPECT_EQ(prefs.GetText("DailyReward"), "2027-03-01 10:30:01");  // re-armed: 30 min
  r.OnClaimReward(50);                                             // already claimed: nothing more
  EXPECT_EQ(prefs.GetInt("Coins"), 7);
}

TEST_F(DailyRewardTest, OpeningLightsOnlyTodaysPosition) {
  DailyReward& r = Make(5);
  prefs.SetInt("GameDay", 3);
  r.GainSomethingByTime();
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(r.claimButton[i]->collider->enabled, i == 3) << i;
    EXPECT_EQ(r.todaySymbol[i]->activeSelf(), i == 3) << i;
  }
  EXPECT_TRUE(panel->activeSelf());
  Frames(25);  // 0.12 s delay and 0.25 s of tween, with room
  EXPECT_EQ(panel->localScale, (Vec3{1, 1, 1}));
}

TEST_F(DailyRewardTest, TooFewPositionsIsLoggedNotACrash) {
  // Two buttons give positions 0 and 1, so day 4 has none. Opening logs this and lights nothing,
  // yet a claim must still pay and wrap the day from 4 to 1.
  DailyReward& r = Make(2);
  prefs.SetInt("GameDay", 4);
  r.GainSomethingByTime();
  EXPECT_TRUE(LogHas("day 4 has no claim button or marker"));
  EXPECT_FALSE(r.claimButton[1]->collider->enabled);
  r.OnClaimReward(10);
  EXPECT_EQ(prefs.GetInt("GameDay"), 1);
  EXPECT_EQ(prefs.GetInt("Coins"), 10);
}

TEST_F(DailyRewardTest, AClaimWithoutATimerIsLogged) {
  DailyReward& r = Make(5, false);
  r.GainSomethingByTime();
  r.ClaimedNow();
  EXPECT_TRUE(LogHas("no SubTimer to re-arm"));
  // A missing timer costs just the re-arming. The day still advances and the panel still shrinks,
  // staying active at scale zero.
  EXPECT_EQ(prefs.GetInt("GameDay"), 2);
  Frames(25);
  EXPECT_EQ(panel->localScale, (Vec3{0, 0, 0}));
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(DailyRewardTest, SetDayKeepsTheCycle) {
  struct Case {
    int day, stored;
  };
  // Days past the end go to 1 and are not reduced modulo four: 99 would give 3 that way.
  for (const Case& c : {Case{1, 1}, Case{4, 4}, Case{5, 1}, Case{99, 1}, Case{0, 1}, Case{-3, 1}}) {
    DailyReward::SetDay(c.day);
    EXPECT_EQ(prefs.GetInt("GameDay"), c.stored) << c.day;
  }
}

// NotifcationGain with the notification service on, and its timer.
class NotifcationGainTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    SetWallClock(*ParseDateTime("2027-03-01 10:00:00"));
    JNotification::showNotification = [] { return true; };
    ServiceRegistry::notification.Fill<JNotification>();
    ObjectTemplate managerTpl{.name = "Manager"};
    managerTpl.With<LocalNotificationsSimulator>();
    // The manager is created first because JNotification needs a reference to it when it is set
    // up.
    const ObjectRef manager = Instantiate(managerTpl);
    ObjectTemplate n{.name = "Notifications"};
    n.With<JNotification>([manager](JNotification& j) { j.manager = manager; });
    Instantiate(n);
  }
  void TearDown() override {
    JNotification::showNotification = nullptr;
    RuntimeTest::TearDown();
  }
  static ObjectRef MakeGain() {
    ObjectTemplate tpl{.name = "Reminders"};
    tpl.With<SubTimer>([](SubTimer& t) {
      t.prefString = t.dicKeyType = "EngagementNextTime";
      t.keys = {"EngagementNextTime"};
      // Six hours from the fixed clock at 10:00 makes the first due time 16:00, and a re-arming
      // then makes the next one 22:00.
      t.hoursToGo = 6;
      t.minuteToGo = 0;
    });
    tpl.With<NotifcationGain>();
    return Instantiate(tpl);
  }
  static size_t Pending() { return LocalNotificationsSimulator::instance->Pending().size(); }
};

TEST_F(NotifcationGainTest, FirstStartArmsOnceAndDueTimersReArm) {
  ObjectRef first = MakeGain();
  Frames(1);
  EXPECT_EQ(prefs.GetInt("IsFirstTimeNo"), 1);
  EXPECT_EQ(prefs.GetInt("IsNotificationSet"), 1);
  EXPECT_EQ(Pending(), 3u);
  EXPECT_EQ(prefs.GetText("EngagementNextTime"), "2027-03-01 16:00:00");
  Destroy(first);
  // The first start left its mark in the preferences, which survive the destroyed object, so this
  // one finds the arming done.
  MakeGain();  // a later start: nothing new
  Frames(60);
  EXPECT_EQ(Pending(), 3u);
  // By 16:00 the last of the first three reminders is due as well. A count of six would mean they
  // had stayed in the list, and zero that no new set was armed.
  SetWallClock(*ParseDateTime("2027-03-01 16:00:00"));
  Frames(50);                // the next label update finds it due
  EXPECT_EQ(Pending(), 3u);  // the first three were shown; a new set went in
  EXPECT_EQ(prefs.GetText("EngagementNextTime").substr(0, 13), "2027-03-01 22");
}

TEST_F(NotifcationGainTest, WithoutATimerItStillArms) {
  ObjectTemplate tpl{.name = "Lonely"};
  tpl.With<NotifcationGain>();
  Instantiate(tpl);
  Frames(1);
  // Arming does not hang on the timer; without one, the reminders go in once and the lack of a
  // restart is logged.
  EXPECT_EQ(Pending(), 3u);
  EXPECT_TRUE(LogHas("no SubTimer to restart"));
}

}  // namespace
}  // namespace sp
