// Promoted-game entries and their picture addresses, record by record.
#include "promo/j_more_game_class.h"

#include <gtest/gtest.h>

#include "ads/ads_data_helper.h"

namespace sp {
namespace {

// Ends in a slash because the addresses are the base followed directly by the file name.
constexpr const char* kBase = "http://img.example/imgads/";

// The expected strings hold what follows kBase; the test puts the base in front.
struct AddressCase {
  std::string record;  // one game piece of the configuration text
  std::string icon, feature, exit, bigAd, bigAdFallback;
};

class AddressTable : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressTable, RecordGivesTheseAddresses) {
  const AddressCase& c = GetParam();
  MoreGameDetail record;
  // The record is parsed from text first, so each row covers the whole way from configuration
  // piece to finished address.
  AdsDataHelper::OutMoreGameDetail(record, c.record);
  const JMoreGameClass game = JMoreGameClass::From(record);
  EXPECT_EQ(game.marketUrl, record.url);
  EXPECT_EQ(game.IconUrl(kBase), kBase + c.icon);
  EXPECT_EQ(game.FeatureUrl(kBase), kBase + c.feature);
  EXPECT_EQ(game.ExitUrl(kBase), kBase + c.exit);
  // An empty play mode adds nothing between BigAd and the extension.
  EXPECT_EQ(game.BigAdUrl(kBase, ""), kBase + c.bigAd);
  EXPECT_EQ(game.BigAdFallbackUrl(kBase), kBase + c.bigAdFallback);
}

INSTANTIATE_TEST_SUITE_P(
    Records, AddressTable,
    ::testing::Values(
        AddressCase{"c:com.x.noodle|a:noodle|u:market://details?id=com.x.noodle|i:_icon|s:Yes",
                    "noodle_icon.jpg", "noodlefeature.jpg", "noodleexitpic.jpg", "noodleBigAd.jpg",
                    "noodle.jpg"},
        // No suffix: the icon is the plain picture.
        AddressCase{"c:com.x.taco|a:taco|u:x|i:|s:Yes", "taco.jpg", "tacofeature.jpg",
                    "tacoexitpic.jpg", "tacoBigAd.jpg", "taco.jpg"},
        // An empty record.
        AddressCase{"", ".jpg", "feature.jpg", "exitpic.jpg", "BigAd.jpg", ".jpg"},
        // Pieces from the server cannot leave the folder, add a query or carry
        // raw blanks and non-ASCII bytes.
        AddressCase{"c:x|a:../../etc/pass wd|u:x|i:?q=1#top|s:Yes",
                    "..%2F..%2Fetc%2Fpass%20wd%3Fq%3D1%23top.jpg",
                    "..%2F..%2Fetc%2Fpass%20wdfeature.jpg", "..%2F..%2Fetc%2Fpass%20wdexitpic.jpg",
                    "..%2F..%2Fetc%2Fpass%20wdBigAd.jpg", "..%2F..%2Fetc%2Fpass%20wd.jpg"},
        AddressCase{"c:x|a:caf\xC3\xA9|u:x|i:_ic\xC3\xB4ne|s:Yes", "caf%C3%A9_ic%C3%B4ne.jpg",
                    "caf%C3%A9feature.jpg", "caf%C3%A9exitpic.jpg", "caf%C3%A9BigAd.jpg",
                    "caf%C3%A9.jpg"}));

// The link goes to the store as it stands: the blank and the two bytes of the accented letter stay
// raw here, while the same kinds of bytes are percent-encoded in picture addresses. The link also
// has a colon of its own, so a piece may be split from its key at the first colon only.
TEST(JMoreGameClass, StoreLinkIsTheRecordsUrlVerbatim) {
  MoreGameDetail record;
  AdsDataHelper::OutMoreGameDetail(record,
                                   "c:x|a:y|url:market://details?id=a b&c=\xC3\xA9|i:|s:no");
  EXPECT_EQ(JMoreGameClass::From(record).marketUrl, "market://details?id=a b&c=\xC3\xA9");
}

TEST(JMoreGameClass, BigAdPlayModeStandsBetweenBigAdAndTheExtension) {
  // The icon suffix is set to show that it stays out of the big-ad address: grill, BigAd, Night
  // and .jpg are joined, without _icon.
  const JMoreGameClass game{.gameId = "grill", .appExtraImageName = "_icon"};
  EXPECT_EQ(game.BigAdUrl(kBase, "Night"), std::string(kBase) + "grillBigAdNight.jpg");
}

}  // namespace
}  // namespace sp
