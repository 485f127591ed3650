// First-run set-up: every default once per install, again when "FirstTime"
// holds 0 or less.
#include "flow/pref_set_up_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/date_time.h"
#include "tests/common/driver_session.h"
#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

// A fixed clock lets every expected time be written out in full.
constexpr const char* kNow = "2027-03-04 05:06:07";

// Every value the set-up writes when the wall clock reads kNow.
std::map<std::string, PrefValue> ExpectedDefaults() {
  // Times are stored as text in the same form as the clock above. Those that differ from it lie 8
  // hours (CarSession), 38 hours (VipSession) or one to three whole days ahead.
  const std::string t = kNow;
  std::map<std::string, PrefValue> d = {
      {"FirstTime", 1},
      {"Level", 1},
      {"CurrentLive", 5},
      {"DiamondVideo", 1},
      {"videoMoves", 1},
      {"CurrentLives", 4},
      {"Sound", std::string("On")},
      {"Music", std::string("On")},
      {"Bonus1NextTime", t},
      {"ChargeSubTime", t},
      {"RentGun", t},
      {"LimitedOffer1", std::string("2027-03-05 05:06:07")},
      {"Bonus2NextTime", std::string("2027-03-05 05:06:07")},
      {"VipSession", std::string("2027-03-05 19:06:07")},
      {"CarSession", std::string("2027-03-04 13:06:07")},
      {"Bonus3NextTime", std::string("2027-03-06 05:06:07")},
      {"LimitedOffer", std::string("2027-03-05 05:06:07")},
      {"Bonus4NextTime", std::string("2027-03-07 05:06:07")},
  };
  for (const char* key :
       {"videoDiamondTime", "videoMovesTime", "RateTime", "CurrentLiveTime", "FreeLootNextTime",
        "DailyReward", "TrainingNextTime", "FreePowerNextTime", "FreeCoinsNextTime",
        "FreeGemsNextTime", "DailyChallengeNextTime", "VipSessionEnd", "CarSessionEnd"})
    d[key] = t;
  for (const char* key : {"NoOfFreeLoot", "NoOfDailyLoot", "NoOfTraining", "FreeRewardCoins",
                          "FreeRewardPower", "FreeRewardGems", "DailyChallenge"})
    d[key] = 0;
  return d;
}

// Goes through a whole driver session instead of a lone manager, so it also shows that the started
// game has the manager on ServicesRoot. It asks only that each default is present and right; other
// keys may exist beside them.
TEST(PrefSetUpManagerStartUp, AFreshInstallGetsEveryDefault) {
  testing::DriverSession s;
  const auto dump = s.RunAndDump(std::string("now ") + kNow + "\nstart");
  for (const auto& [key, value] : ExpectedDefaults()) {
    ASSERT_TRUE(dump["prefs"].contains(key)) << key;
    // k is a copy of the key because C++17 does not let a lambda capture a structured binding.
    std::visit([&, k = key](const auto& v) { EXPECT_EQ(dump["prefs"][k], v) << k; }, value);
  }
  const auto* root = testing::FindObject(dump, "ServicesRoot");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->at("components")["PrefSetUpManager"]["nextTime"], *ParseDateTime(kNow));
}

class PrefSetUpManagerTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // Must come before MakeManager, as the set-up takes its times from this clock.
    SetWallClock(*ParseDateTime(kNow));
  }
  // The set-up has run by the time Instantiate returns: the tests read the store straight away,
  // with no frame between.
  PrefSetUpManager* MakeManager() {
    ObjectTemplate t{.name = "prefs"};
    t.With<PrefSetUpManager>();
    return Instantiate(t)->GetComponent<PrefSetUpManager>();
  }
  // Changes every default to something the set-up never writes.
  void SpoilDefaults() {
    // Each key keeps its type. FirstTime becomes 77 as well, which counts as already set up, so a
    // test that wants the set-up to run must change it afterwards.
    for (const auto& [key, value] : ExpectedDefaults()) {
      if (std::holds_alternative<int32_t>(value))
        prefs.SetInt(key, 77);
      else
        prefs.SetText(key, "spoilt");
    }
  }
};

TEST_F(PrefSetUpManagerTest, AnotherStartWritesNothingOnceFirstTimeIsPositive) {
  MakeManager();
  SpoilDefaults();
  prefs.SetInt("FirstTime", 1);
  // A copy of the whole store, so a single key written by the second manager would show.
  const auto before = prefs.All();
  PrefSetUpManager* again = MakeManager();
  EXPECT_EQ(prefs.All(), before);
  EXPECT_EQ(again->nextTime, 0);  // it took no time either
}

TEST_F(PrefSetUpManagerTest, FirstTimeOfZeroOrLessRunsTheSetUpAgainOverEveryDefault) {
  for (std::optional<int> firstTime :
       {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{-3}}) {
    // Clears what the pass before left behind, so each value of FirstTime starts from the same
    // spoilt store.
    prefs.DeleteAll();
    SpoilDefaults();
    if (firstTime)
      prefs.SetInt("FirstTime", *firstTime);
    else
      prefs.DeleteKey("FirstTime");
    PrefSetUpManager* manager = MakeManager();
    // Compares whole maps, so the set-up may neither miss a default nor write a key outside the
    // list. In a failure message 999 stands for the pass with no FirstTime key.
    EXPECT_EQ(prefs.All(), ExpectedDefaults()) << firstTime.value_or(999);
    EXPECT_EQ(manager->nextTime, *ParseDateTime(kNow));
  }
}

TEST_F(PrefSetUpManagerTest, KeysItDoesNotOwnAreLeftAlone) {
  prefs.SetInt("PlayerMoney", 430);
  prefs.SetInt("userLevelAdvance", 6);
  prefs.SetText("IsSignInAtlasCreditGet", "true");
  // The store holds no FirstTime here, so the full set-up does run over these keys.
  MakeManager();
  EXPECT_EQ(prefs.GetInt("PlayerMoney"), 430);
  EXPECT_EQ(prefs.GetInt("userLevelAdvance"), 6);
  EXPECT_EQ(prefs.GetText("IsSignInAtlasCreditGet"), "true");
}

}  // namespace
}  // namespace sp
