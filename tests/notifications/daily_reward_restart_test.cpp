// The daily countdown keeps running while the app is closed: the game binary
// run three times on one preference file, each later on the wall clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include <unistd.h>

#include "tests/notifications/notification_test_helpers.h"

namespace sp::testing {
namespace {

using nlohmann::json;

class DailyRewardRestart : public ::testing::Test {
 protected:
  void SetUp() override { std::remove(prefsPath.c_str()); }
  void TearDown() override {
    std::remove(prefsPath.c_str());
    std::remove((prefsPath + ".txt").c_str());
  }

  // One launch of the app on the shared preference file; the last dump.
  json Launch(const std::string& script) {
    const std::string scriptPath = prefsPath + ".txt";
    std::ofstream(scriptPath) << script << "\ndump\nquit\n";
    const std::string command = std::string(SANDPIPER_BINARY) + " --headless --prefs " + prefsPath +
                                " --script " + scriptPath + " 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    std::string last, line;
    char buffer[1 << 16];
    while (out && std::fgets(buffer, sizeof buffer, out)) {
      line += buffer;
      if (line.back() != '\n') continue;
      last = line;
      line.clear();
    }
    if (out) pclose(out);
    json dump = json::parse(last, nullptr, false);
    return dump.is_discarded() ? json::object() : dump;
  }

  // Named by process, so two runs of the suite on one machine keep apart.
  const std::string prefsPath =
      ::testing::TempDir() + "daily_reward_restart-" + std::to_string(getpid()) + ".db";
};

TEST_F(DailyRewardRestart, CountdownContinuesAcrossLaunches) {
  const json first = Launch(
      "now 2027-03-01 09:59:58\nstart\nstep 0.1\nload Menu-qz\nstep 1.5\n"
      "now 2027-03-01 10:00:00\ntap ClaimDay1\nstep 0.5");
  ASSERT_EQ(first["prefs"]["DailyReward"], "2027-03-02 10:00:00");

  // Two and a half hours later: 21 h 30 min left, shown without the hours.
  const json later = Launch("now 2027-03-01 12:30:00\nstart\nstep 0.1\nload Menu-qz\nstep 1.1");
  EXPECT_EQ((*FindObject(later, "DailyRewardTime"))["label"], "29:59");
  EXPECT_FALSE(Active(later, "DailyRewardPanel"));
  EXPECT_EQ(later["prefs"]["Coins"], 50);

  // The next day the panel opens on day 2.
  const json next = Launch("now 2027-03-02 10:00:00\nstart\nstep 0.1\nload Menu-qz\nstep 1.5");
  EXPECT_TRUE(Active(next, "Today2"));
  EXPECT_EQ(Field(next, "DailyReward", "DailyReward", "isGain"), true);
}

}  // namespace
}  // namespace sp::testing
