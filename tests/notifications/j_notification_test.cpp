// JNotification over the stand-in notification service: channels, the
// engagement reminders' arming, single notifications, the remote switch, a
// service that cannot create, and toasts.
#include "player_services/j_notification.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sdk/local_notifications_simulator.h"
#include "services/j_ads_bridge.h"
#include "tests/common/runtime_fixture.h"
#include "tests/notifications/notification_test_helpers.h"

namespace sp {
namespace {

// Drives JNotification against a simulated service with the wall clock set to 10:00:00, so
// expected times can be written out in full. Results are read from two places: the effects, which
// each TakeEffects call drains, and the simulator's pending list, which keeps accumulating within
// a test. The fixture routes the static switch callback to this global, so a test can flip it at
// any point. The last three tests go through a driver session on the whole game instead of the
// fixture.
bool g_switch = true;

class JNotificationTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The global outlives each test, so a test that switched it off would otherwise affect the
    // next one.
    g_switch = true;
    JNotification::showNotification = [] { return g_switch; };
    SetWallClock(*ParseDateTime("2027-03-01 10:00:00"));
    ObjectTemplate managerTpl{.name = "NotificationsManager"};
    managerTpl.With<LocalNotificationsSimulator>();
    // The manager has to exist first, because the JNotification template below stores a reference
    // to it.
    manager = Instantiate(managerTpl);
    ObjectTemplate tpl{.name = "Notifications"};
    tpl.With<JNotification>([this](JNotification& n) { n.manager = manager; });
    Instantiate(tpl);
    // Discards whatever creation emitted, so each test counts effects from zero.
    TakeEffects();
  }
  void TearDown() override {
    // The callback is static and would otherwise stay installed for tests outside this fixture.
    JNotification::showNotification = nullptr;
    RuntimeTest::TearDown();
  }
  static JNotification& N() { return *JNotification::instance.get(); }
  static LocalNotificationsSimulator& Service() {
    return *LocalNotificationsSimulator::instance.get();
  }
  // "channel title at" of each notification scheduled since the last call.
  static std::vector<std::string> Scheduled() {
    std::vector<std::string> out;
    // This drains effects of every kind, so those skipped here are lost to a later TakeEffects
    // call in the same test.
    for (const Effect& e : TakeEffects()) {
      if (e.kind != "notification") continue;
      std::string line;
      // Looping over the names on the outside fixes the order of the parts, whatever order the
      // effect lists its fields in. The three fields must hold strings, or std::get throws.
      for (const char* field : {"channel", "title", "at"})
        for (const auto& [name, value] : e.fields)
          if (name == field) line += (line.empty() ? "" : " ") + std::get<std::string>(value);
      out.push_back(line);
    }
    return out;
  }
  ObjectRef manager;
};

// The reminders fall 1, 3 and 6 hours after the fixture's 10:00:00.
const std::vector<std::string> kReminders = {
    "game_engagement More Customer! 2027-03-01 11:00:00",
    "game_engagement Get More Reward! 2027-03-01 13:00:00",
    "game_engagement Hi Again! 2027-03-01 16:00:00",
};

TEST_F(JNotificationTest, InitializeRegistersBothChannelsOnceInOrder) {
  N().InitializeNotification();
  N().InitializeNotification();
  const std::vector<Effect> effects = TakeEffects();
  // One effect from two calls shows that the second call registered nothing.
  ASSERT_EQ(effects.size(), 1u);
  // The field is picked by position, so this depends on the order in which the effect's fields are
  // written.
  EXPECT_EQ(effects[0].fields[2].second, EffectValue(std::string("game_reward,game_engagement")));
  EXPECT_TRUE(N().isInitialize);
}

TEST_F(JNotificationTest, EngagementRemindersAreScheduledOncePerArming) {
  N().SetEngagementNotification();
  // The first call set IsNotificationSet to 1, and that value makes this one do nothing.
  N().SetEngagementNotification();  // no reset in between
  EXPECT_EQ(Scheduled(), kReminders);
  EXPECT_EQ(prefs.GetInt("IsNotificationSet"), 1);
  prefs.SetInt("IsNotificationSet", 0);  // re-armed by a caller
  // The clock has not moved, so the second arming produces the same three times again.
  N().SetEngagementNotification();
  EXPECT_EQ(Scheduled(), kReminders);
  // Two armings of three reminders each leave six entries, duplicates included.
  EXPECT_EQ(Service().Pending().size(), 6u);  // nothing is ever cancelled
}

TEST_F(JNotificationTest, SwitchOffSchedulesNothingAndKeepsTheFlag) {
  g_switch = false;
  prefs.SetInt("IsNotificationSet", 0);
  N().SetEngagementNotification();
  N().SetNotification(24, 0, 0, "Today Reward", "body", "game_reward");
  N().InitializeNotification();
  EXPECT_TRUE(Scheduled().empty());
  // The default of -1 tells a flag kept at 0 apart from a key that was removed.
  EXPECT_EQ(prefs.GetInt("IsNotificationSet", -1), 0);
  EXPECT_FALSE(N().isInitialize);
  g_switch = true;
  // Because the flag was left at 0, the same call goes through once the switch is back on, with no
  // new arming by the caller.
  N().SetEngagementNotification();
  EXPECT_EQ(Scheduled(), kReminders);
}

TEST_F(JNotificationTest, SetNotificationAddsHoursMinutesAndSeconds) {
  struct Case {
    int hours, minutes, seconds;
    std::string channel;
    std::string expected;
  };
  // The offsets are added to 10:00:00: 1 h 30 min 15 s gives 11:30:15, and 14 hours lands exactly
  // on midnight of the next day. A zero offset is still scheduled, for the current moment.
  for (const Case& c : {
           Case{24, 0, 0, "game_reward", "game_reward T 2027-03-02 10:00:00"},
           Case{1, 30, 15, "game_engagement", "game_engagement T 2027-03-01 11:30:15"},
           Case{0, 0, 0, "", "game_reward T 2027-03-01 10:00:00"},  // empty id: rewards
           Case{14, 0, 0, "game_reward", "game_reward T 2027-03-02 00:00:00"},
       }) {
    // InitializeNotification is not called first, and scheduling works all the same.
    N().SetNotification(c.hours, c.minutes, c.seconds, "T", "B", c.channel);
    EXPECT_EQ(Scheduled(), std::vector<std::string>{c.expected});
  }
}

TEST_F(JNotificationTest, SendNotificationCarriesItsOptionsToThePendingEntry) {
  N().InitializeNotification();
  // Sent first but due at 60 seconds, so it comes second in the pending list, behind the entry due
  // at 30 seconds.
  N().SendNotification("T", "B", WallClockNow() + 60, 3, true, "game_engagement", "small", "");
  N().SendNotification("T2", "B2", WallClockNow() + 30, std::nullopt, false, "", std::nullopt,
                       std::nullopt);
  const auto pending = Service().Pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].notification.title, "T2");  // soonest first
  EXPECT_EQ(pending[0].notification.channelId, "game_reward");
  EXPECT_FALSE(pending[0].notification.badgeNumber.has_value());
  EXPECT_FALSE(pending[0].notification.smallIcon.has_value());
  EXPECT_EQ(pending[1].notification.badgeNumber, 3);
  EXPECT_EQ(pending[1].notification.smallIcon, "small");
  // An empty icon name is passed on as a present but empty value, unlike the nullopt given for the
  // other notification.
  EXPECT_EQ(pending[1].notification.largeIcon, "");
  EXPECT_TRUE(pending[1].reschedule);
  EXPECT_FALSE(pending[0].reschedule);
}

TEST_F(JNotificationTest, AServiceThatCannotCreateSchedulesNothing) {
  Service().canCreate = false;
  N().SetEngagementNotification();
  EXPECT_TRUE(Scheduled().empty());
  EXPECT_TRUE(Service().Pending().empty());
}

TEST_F(JNotificationTest, WithoutAManagerNothingIsScheduled) {
  // Clearing the reference leaves the component without a service. It then stays uninitialised and
  // reports the cause in the log instead of failing.
  N().manager = {};
  N().SetEngagementNotification();
  EXPECT_TRUE(Scheduled().empty());
  EXPECT_FALSE(N().isInitialize);
  bool logged = false;
  for (const std::string& line : TakeLogLines())
    logged |= line.find("no notification service") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(JNotificationTest, AnUnregisteredChannelIsRefused) {
  N().InitializeNotification();
  // Only game_reward and game_engagement are registered, so this id is unknown and the request
  // reaches neither the effects nor the pending list.
  N().SendNotification("T", "B", WallClockNow(), std::nullopt, false, "game_news", std::nullopt,
                       std::nullopt);
  EXPECT_TRUE(Scheduled().empty());
  EXPECT_TRUE(Service().Pending().empty());
}

TEST_F(JNotificationTest, ToastsShowWithTheSwitchOff) {
  g_switch = false;
  N().ToastMessage("Coins added");
  const std::vector<Effect> effects = TakeEffects();
  // Toasts do not consult the switch, and showing one emits a single effect with no channel
  // registration beside it.
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].kind, "toast");
  EXPECT_EQ(effects[0].fields[0].second, EffectValue(std::string("Coins added")));
}

TEST(JNotificationFacade, TheFacadesToastReachesTheNativeBridge) {
  testing::DriverSession s;
  s.RunAndDump("start\nstep 0.1");
  // Called directly between two scripts, so the session must already be started; the toast then
  // appears in the dump taken after the next frame.
  JAdsBridge::ToastMsg("Signed in");
  const auto toasts = testing::EffectsOf(s.RunAndDump("frames 1"), "toast");
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0]["text"], "Signed in");
}

// The real start-up: the ad controller takes the built-in configuration
// (notifications on) and has the display handler initialise JNotification.
TEST(JNotificationStartUp, TheAdControllerStartUpRegistersTheChannels) {
  testing::DriverSession s;
  const nlohmann::json d = s.RunAndDump("start\nstep 1");
  EXPECT_EQ(testing::Field(d, "Notifications", "JNotification", "isInitialize"), true);
  const auto sdk = testing::EffectsOf(d, "sdk");
  // Other services may report sdk effects too, so the one for notifications is searched for by
  // name.
  const auto init = std::find_if(
      sdk.begin(), sdk.end(), [](const nlohmann::json& e) { return e["sdk"] == "notifications"; });
  ASSERT_NE(init, sdk.end());
  EXPECT_EQ((*init)["channels"], "game_reward,game_engagement");
}

TEST(JNotificationDriver, SdkNotificationsCommand) {
  testing::DriverSession s;
  const auto answers = s.Run("start\nsdk notifications bogus\nsdk notifications create off\ndump");
  // Four lines give two answers: the error for the bogus argument and the dump. Commands that
  // succeed without output add none, and the error does not stop the lines after it.
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_NE(answers[0]["error"].get<std::string>().find("create on|off"), std::string::npos);
  EXPECT_EQ(testing::Field(answers[1], "NotificationsManager", "LocalNotificationsSimulator",
                           "canCreate"),
            false);
}

}  // namespace
}  // namespace sp
