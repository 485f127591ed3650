// GameData: value conventions, composite keys, the coin balance and the
// date-time text form.
#include "services/game_data.h"

#include <gtest/gtest.h>

#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

using GameDataTest = testing::RuntimeTest;

// The first read comes before any write, so it shows that a missing "Coins" key counts as 0.
TEST_F(GameDataTest, CoinsReadZeroWhenAbsentAndRoundTrip) {
  EXPECT_EQ(GameData::GetCoins(), 0);
  GameData::SetCoins(1250);
  EXPECT_EQ(GameData::GetCoins(), 1250);
  // The store is read directly because a set and get pair would agree under any key or type; this
  // pins the integer key "Coins".
  EXPECT_EQ(prefs.GetInt("Coins"), 1250);
  // A separate balance from the game's money.
  EXPECT_FALSE(prefs.HasKey("PlayerMoney"));
}

// The mark before the number is part of the word, an underscore for careerProduct and a hyphen for
// shopItem. The 12 shows that a second digit is simply appended, with no padding.
TEST_F(GameDataTest, CompositeKeysAreWordThenDecimalWithNoSeparator) {
  EXPECT_EQ(GameData::CareerProductKey(0), "careerProduct_0");
  EXPECT_EQ(GameData::CareerProductKey(12), "careerProduct_12");
  EXPECT_EQ(GameData::ShopItemKey(1), "shopItem-1");
  EXPECT_EQ(GameData::ShopItemKey(3), "shopItem-3");
}

TEST_F(GameDataTest, TextFlagIsSetOnlyByTheExactTextTrue) {
  const struct {
    const char* stored;
    bool set;
  } cases[] = {{"true", true}, {"True", false}, {"TRUE", false}, {"true ", false},
               {"1", false},   {"", false},     {"yes", false}};
  for (const auto& c : cases) {
    prefs.SetText("IsPrivacyAccept", c.stored);
    EXPECT_EQ(GameData::IsTextFlagSet("IsPrivacyAccept"), c.set) << '"' << c.stored << '"';
  }
  // The loop leaves "yes" stored, so the key has to go before the absent case can be tried.
  prefs.DeleteKey("IsPrivacyAccept");
  EXPECT_FALSE(GameData::IsTextFlagSet("IsPrivacyAccept"));
}

TEST_F(GameDataTest, IntFlagIsSetOnlyByOne) {
  const struct {
    int stored;
    bool set;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& c : cases) {
    prefs.SetInt("shopItem-2", c.stored);
    EXPECT_EQ(GameData::IsIntFlagSet("shopItem-2"), c.set) << c.stored;
  }
  // The loop left -1 here; the text replaces it, and the digit 1 stored as text still reads as not
  // set.
  prefs.SetText("shopItem-2", "1");  // a text is not an integer flag
  EXPECT_FALSE(GameData::IsIntFlagSet("shopItem-2"));
}

TEST_F(GameDataTest, DateTimeRoundTripsToTheSecondInItsOneTextForm) {
  // 1798761600 is midnight UTC on that day and the rest adds 47099 seconds, giving 13:04:59. An
  // hour past noon shows the 24-hour form.
  const int64_t when = 1798761600 + 13 * 3600 + 4 * 60 + 59;  // 2027-01-01 13:04:59
  GameData::SetDateTime("RateTime", when);
  EXPECT_EQ(prefs.GetText("RateTime"), "2027-01-01 13:04:59");
  EXPECT_EQ(GameData::GetDateTime("RateTime"), when);
}

TEST_F(GameDataTest, DateTimeOfAbsentOrDamagedTextIsEmpty) {
  EXPECT_FALSE(GameData::GetDateTime("RateTime").has_value());
  // The damaged forms are no text, a word, a date without a time, a thirteenth month and fields
  // without leading zeros. The last names a real moment, yet is refused because the form is
  // fixed-width.
  for (const char* text : {"", "tomorrow", "2027-01-01", "2027-13-01 00:00:00", "2027-1-1 0:0:0"}) {
    prefs.SetText("RateTime", text);
    EXPECT_FALSE(GameData::GetDateTime("RateTime").has_value()) << text;
  }
}

}  // namespace
}  // namespace sp
