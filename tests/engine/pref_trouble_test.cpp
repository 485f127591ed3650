// What the runtime does with the preference store's troubles: every one is
// logged, and what the player must know is told at most once in ten seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/prefs/memory_pref_store.h"

namespace sp {
namespace {

// A store on a full disk: every write fails and says so.
class FullDiskStore : public MemoryPrefStore {
 public:
  bool SetInt(const std::string& key, int32_t) override {
    Report({"could not save \"" + key + "\" (database or disk is full)",
            "Progress could not be saved: disk full"});
    return false;
  }
  void ReportUnreadable(const std::string& key) { Report({"\"" + key + "\" cannot be read", ""}); }
};

std::vector<std::string> Notices() {
  std::vector<std::string> texts;
  for (const Effect& e : TakeEffects())
    if (e.kind == "notice") texts.push_back(std::get<std::string>(e.fields[0].second));
  return texts;
}

int LinesWith(const std::string& part) {
  int count = 0;
  for (const std::string& line : TakeLogLines()) count += line.find(part) != std::string::npos;
  return count;
}

void Frames(int n) {
  for (int i = 0; i < n; ++i) RunFrame(0.02);
}

TEST(PrefTrouble, EveryFailedWriteIsLoggedAndThePlayerIsToldOnceABurst) {
  FullDiskStore store;
  InitRuntime({.prefs = &store});
  Prefs().SetInt("PlayerMoney", 700);
  Prefs().SetInt("shopItem-1", 1);
  EXPECT_EQ(LinesWith("could not save"), 2);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Progress could not be saved: disk full"});

  Frames(5 * 50);  // five seconds on: the same burst
  Prefs().SetInt("Coins", 5);
  EXPECT_EQ(LinesWith("could not save \"Coins\""), 1);
  EXPECT_TRUE(Notices().empty());

  Frames(10 * 50);  // ten seconds after the player was told, a failure is told again
  Prefs().SetInt("Coins", 6);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Progress could not be saved: disk full"});

  store.ReportUnreadable("edited");  // for the log only
  EXPECT_EQ(LinesWith("\"edited\" cannot be read"), 1);
  EXPECT_TRUE(Notices().empty());
  CloseRuntime();
}

}  // namespace
}  // namespace sp
