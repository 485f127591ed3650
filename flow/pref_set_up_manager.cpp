// First-run defaults. Date-times go through GameData::SetDateTime, the one
// text form "YYYY-MM-DD HH:MM:SS".
#include "flow/pref_set_up_manager.h"

#include "services/game_data.h"

namespace sp {
namespace {

// Created calls SetUpDefaults, which checks the stored first-run mark, sets it, and then writes
// the defaults from the tables below and from single lines. Date-times are computed in seconds and
// stored through GameData::SetDateTime.
constexpr int64_t kHour = 3600;

// Keys that take the set-up's start time T itself.
constexpr const char* kDueNowKeys[] = {
    "RateTime",          "CurrentLiveTime",  "FreeLootNextTime",
    "DailyReward",       "TrainingNextTime", "FreePowerNextTime",
    "FreeCoinsNextTime", "FreeGemsNextTime", "DailyChallengeNextTime",
    "VipSessionEnd",     "CarSessionEnd"};

// Keys that take the current time, read afresh, plus an offset.
struct Offset {
  const char* key;
  // Whole hours, turned into seconds when the key is written: 38 becomes 136800.
  int64_t hours;
};
constexpr Offset kLaterKeys[] = {
    {"Bonus1NextTime", 0},  {"ChargeSubTime", 0},  {"RentGun", 0},    {"LimitedOffer1", 24},
    {"Bonus2NextTime", 24}, {"VipSession", 38},    {"CarSession", 8}, {"Bonus3NextTime", 48},
    {"LimitedOffer", 24},   {"Bonus4NextTime", 72}};

constexpr const char* kZeroCounters[] = {"NoOfFreeLoot",    "NoOfDailyLoot",   "NoOfTraining",
                                         "FreeRewardCoins", "FreeRewardPower", "FreeRewardGems",
                                         "DailyChallenge"};

}  // namespace

void PrefSetUpManager::Created() {
  SetUpDefaults();
}

void PrefSetUpManager::Fields(FieldVisitor& v) {
  v.Field("nextTime", nextTime);
}

void PrefSetUpManager::SetUpDefaults() {
  PrefStore& prefs = Prefs();
  if (prefs.GetInt(GameData::kFirstTime, 0) > 0) return;
  // The mark is set ahead of the defaults, so a later call returns at the check above, even if
  // this pass did not get to its end.
  prefs.SetInt(GameData::kFirstTime, 1);
  prefs.SetInt(GameData::kLevel, 1);

  // One reading shared by nextTime, the two video times and the due-now keys, so they all hold the
  // same moment.
  const int64_t t = WallClockNow();
  nextTime = t;
  GameData::SetDateTime("videoDiamondTime", t);
  GameData::SetDateTime("videoMovesTime", t);
  prefs.SetInt("CurrentLive", 5);
  prefs.SetInt("DiamondVideo", 1);
  prefs.SetInt("videoMoves", 1);
  for (const char* key : kDueNowKeys) GameData::SetDateTime(key, t);
  // The clock is read again for each key, so a key with offset 0 can be slightly later than t.
  for (const Offset& o : kLaterKeys) GameData::SetDateTime(o.key, WallClockNow() + o.hours * kHour);

  // A different key from "CurrentLive" above, with its own default.
  prefs.SetInt("CurrentLives", 4);
  for (const char* key : kZeroCounters) prefs.SetInt(key, 0);
  prefs.SetText("Sound", "On");
  prefs.SetText("Music", "On");
}

}  // namespace sp
