// The menu's settings page: what it stores, what the runtime is given, and
// that it holds the taps while it is up.
#include <gtest/gtest.h>

#include "tests/screens/screens_fixture.h"

namespace sp::testing {
namespace {

using Settings = ScreensTest;

// The first gift waits on the menu of a new save: claimed first.
constexpr const char* kToMenu =
    "start\nstep 5\nload Menu-qz\nstep 1\ntap ClaimDay1\nstep 1\ntap Btn-Settings\n";

// Counts the sound effects with the clip "tune" in one dump. The tests rely on a dump listing only
// what happened since the one before: the start counted after kToMenu must not show up again in
// the next dump.
int TunesStarted(const nlohmann::json& dump) {
  int n = 0;
  for (const auto& e : dump["effects"])
    n += e.value("kind", "") == "sound" && e.value("clip", "") == "tune";
  return n;
}

// Four taps change three settings: sound goes from On to Off, music falls from 80 by ten a tap to
// 60, and full screen goes on. Each is then checked as preference and runtime value, and the first
// two as label too.
TEST_F(Settings, AreStoredAppliedAndAppliedAgainAtTheNextStart) {
  auto d = Dump(kToMenu);
  EXPECT_TRUE(IsActive(d, "SettingsPlane"));
  EXPECT_EQ(TunesStarted(d), 1) << "the tune plays from the start";
  EXPECT_EQ(LabelOf(d, "SettingsSound"), "On");
  EXPECT_EQ(LabelOf(d, "SettingsMusicValue"), "80%");
  d = Dump(
      "tap SettingsSound\ntap SettingsMusicDown\ntap SettingsMusicDown\ntap "
      "SettingsFullScreen\n");
  EXPECT_EQ(PrefOf(d, "Sound"), "Off");
  EXPECT_EQ(PrefOf(d, "Music"), "On");
  EXPECT_EQ(PrefOf(d, "musicVolume"), 60);
  EXPECT_EQ(PrefOf(d, "fullScreen"), 1);
  EXPECT_EQ(d["settings"]["soundEffectsVolume"], 0);
  // The preference keeps whole percents and the runtime takes a fraction, so 60 becomes 0.6.
  EXPECT_FLOAT_EQ(d["settings"]["musicVolume"].get<float>(), 0.6f);
  EXPECT_EQ(d["settings"]["fullScreen"], true);
  EXPECT_EQ(LabelOf(d, "SettingsSound"), "Off");
  EXPECT_EQ(LabelOf(d, "SettingsMusicValue"), "60%");

  // The settings page is not opened after the relaunch, so these values can only come from the
  // stored preferences, applied during start-up.
  Relaunch();
  d = Dump("start\nstep 0.1\n");
  EXPECT_EQ(d["settings"]["soundEffectsVolume"], 0);
  EXPECT_FLOAT_EQ(d["settings"]["musicVolume"].get<float>(), 0.6f);
  EXPECT_EQ(d["settings"]["fullScreen"], true);
}

TEST_F(Settings, MusicOffStopsTheTuneAndOnStartsItAgain) {
  Dump(kToMenu);
  auto d = Dump("tap SettingsMusic\n");
  EXPECT_EQ(PrefOf(d, "Music"), "Off");
  EXPECT_EQ(d["settings"]["musicVolume"], 0);
  EXPECT_EQ(TunesStarted(d), 0);
  Relaunch();
  EXPECT_EQ(TunesStarted(Dump("start\nstep 0.1\n")), 0) << "a tune switched off stays off";
  // No gift is claimed on this way to the page, because kToMenu claimed it before the relaunch.
  d = Dump("step 5\nload Menu-qz\nstep 1\ntap Btn-Settings\ntap SettingsMusic\n");
  EXPECT_EQ(PrefOf(d, "Music"), "On");
  EXPECT_EQ(TunesStarted(d), 1);
}

TEST_F(Settings, VolumesStopAtNoneAndAtFull) {
  Dump(kToMenu);
  EXPECT_EQ(PrefOf(Dump("tap SettingsSoundUp\ntap SettingsSoundUp\ntap SettingsSoundUp\n"),
                   "soundVolume"),
            100);
  // In steps of ten, ten taps take 100 to 0, and the eleventh must leave it there.
  std::string down;
  for (int i = 0; i < 11; ++i) down += "tap SettingsSoundDown\n";
  const auto d = Dump(down);
  EXPECT_EQ(PrefOf(d, "soundVolume"), 0);
  EXPECT_EQ(LabelOf(d, "SettingsSoundValue"), "0%");
}

TEST_F(Settings, ThePageTakesTheTapsMeantForTheMenuAndTheBackKeyClosesIt) {
  Dump(kToMenu);
  auto d = Dump("tap Button-01\nstep 1.5\n");
  EXPECT_EQ(d["scene"], "Menu-qz") << "free play under the page started";
  // The mode is not even written, so the tap never got as far as the menu button.
  EXPECT_TRUE(PrefOf(d, "gameMode").is_null());
  d = Dump("key down Escape\nframes 1\nkey up Escape\nframes 1\n");
  EXPECT_FALSE(IsActive(d, "SettingsPlane"));
  EXPECT_EQ(Dump("tap Button-01\nstep 1.5\n")["scene"], "Game-qz");
}

// Two tips are seen beforehand and three have no entry. All five must read 0 afterwards, so the
// button writes the keys instead of removing them.
TEST_F(Settings, ShowingTheTipsAgainMarksThemAllUnseen) {
  prefs().SetInt("tipSeen_firstOrder", 1);
  prefs().SetInt("tipSeen_candy", 1);
  Dump(kToMenu);
  const auto d = Dump("tap SettingsTips\n");
  for (const char* key :
       {"tipSeen_firstOrder", "tipSeen_drink", "tipSeen_coffee", "tipSeen_candy", "tipSeen_burned"})
    EXPECT_EQ(PrefOf(d, key), 0) << key;
}

}  // namespace
}  // namespace sp::testing
