// The more-games feed, its list page and the promo ads against a maker's
// server on a loopback port, through the whole start-up of the game.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/j_ads_handler.h"
#include "promo/big_ad_2017.h"
#include "promo/j_more_game_list.h"
#include "promo/promo_button.h"
#include "promo/small_ad_2017.h"
#include "promo/texture_slot.h"
#include "tests/promo/promo_fixture.h"

namespace sp::testing {
namespace {

const TextureSlot* Slot(ObjectRef slot) {
  return slot ? slot->GetComponent<TextureSlot>() : nullptr;
}

bool Holds(ObjectRef slot) {
  const TextureSlot* s = Slot(slot);
  return s && s->HasTexture();
}

bool Shows(ObjectRef image) {
  return image && image->look && image->look->visible && !image->look->picture.empty();
}

int TapActions(ObjectRef image) {
  const PromoButton* button = image ? image->GetComponent<PromoButton>() : nullptr;
  return button ? static_cast<int>(button->TapActionCount()) : -1;
}

std::vector<std::string> Named(const std::vector<std::string>& urls, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& url : urls) {
    const size_t at = url.find(kPictures);
    if (at != std::string::npos &&
        url.compare(at + std::string(kPictures).size(), prefix.size(), prefix) == 0)
      out.push_back(url);
  }
  return out;
}

class PromoFeedTest : public ::testing::Test {
 protected:
  // Every picture of these games on the server.
  void PutAll(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
      server.Put(id + "_icon.jpg", EncodedPicture(64, 64));
      server.Put(id + "feature.jpg", EncodedPicture(140, 50));
      server.Put(id + "exitpic.jpg", EncodedPicture(160, 80));
      server.Put(id + "BigAd.jpg", EncodedPicture(200, 108));
      server.Put(id + ".jpg", EncodedPicture(100, 54));
    }
  }
  static std::string List(const std::vector<std::string>& ids) {
    std::string text = Game("control", "_icon", "Yes");
    for (const std::string& id : ids) text += "!" + Game(id);
    return text;
  }
  void Standard(const std::vector<std::string>& ids) {
    server.Config(ConfigText(Game("exitgame"), Game("featuregame"), Game("biggame"), List(ids)));
  }
  JMoreGameList& list() { return *JMoreGameList::instance.get(); }

  MakerPictures server;
};

TEST_F(PromoFeedTest, ShownGamesAreTheRecordsAfterTheControlRecordWithTheirPicturesAndLinks) {
  PutAll({"control", "alpha", "bravo", "exitgame", "featuregame", "biggame"});
  Standard({"alpha", "bravo"});
  PromoRun run(server);
  run.Settle();
  JMoreGameList& l = list();
  EXPECT_EQ(l.noOfMoreGames, 3);
  ASSERT_EQ(l._UnInstalledList.size(), 2u);
  EXPECT_EQ(l._UnInstalledList[0].gameId, "alpha");
  EXPECT_EQ(l._UnInstalledList[1].marketUrl, StoreLink("bravo"));
  EXPECT_TRUE(l.isFeaturePicReady && l.isExitPicReady && l.isMoreGameReady);
  EXPECT_TRUE(Holds(l.featureTexture) && Holds(l.exitTexture));
  EXPECT_EQ(Slot(l.featureTexture)->url, server.PictureUrl("featuregamefeature.jpg"));
  EXPECT_EQ(Slot(l.exitTexture)->url, server.PictureUrl("exitgameexitpic.jpg"));
  EXPECT_TRUE(Shows(l.moreGameIcons[0]) && Shows(l.moreGameIcons[1]));
  EXPECT_FALSE(Shows(l.moreGameIcons[2]));
  // The control record is never asked for, though its pictures are there.
  EXPECT_TRUE(Named(run.client.sent, "control").empty());
  // Every download is an effect with its status.
  const auto downloads = run.Downloads();
  EXPECT_EQ(downloads.size(), run.client.sent.size() - 1);  // all but the configuration
  for (const auto& [url, status] : downloads) EXPECT_EQ(status, 200) << url;
}

TEST_F(PromoFeedTest, IconsDownloadStrictlyOneAfterAnotherInListOrder) {
  const std::vector<std::string> ids = {"alpha", "bravo", "charlie", "delta", "echo"};
  PutAll(ids);
  PutAll({"exitgame", "featuregame", "biggame"});
  for (const std::string& id : ids) server.Slow(id + "_icon.jpg", 0.03);
  Standard(ids);
  PromoRun run(server);
  run.Settle();
  std::vector<std::string> icons;
  for (const std::string& name : server.Arrivals())
    if (name.ends_with("_icon.jpg")) icons.push_back(name);
  EXPECT_EQ(icons, (std::vector<std::string>{"alpha_icon.jpg", "bravo_icon.jpg", "charlie_icon.jpg",
                                             "delta_icon.jpg", "echo_icon.jpg"}));
  EXPECT_EQ(server.MostAtOnce(), 1);
  // The client sent each icon only once no other icon was in flight.
  for (const std::string& id : ids) {
    const std::string url = server.PictureUrl(id + "_icon.jpg");
    for (const std::string& other : run.client.inFlightAtSend[url])
      EXPECT_FALSE(other.ends_with("_icon.jpg")) << url << " sent while " << other << " ran";
  }
  // The feature and exit pictures start at once, before the first icon.
  const auto& sent = run.client.sent;
  const auto first = [&](const std::string& name) {
    return std::find(sent.begin(), sent.end(), server.PictureUrl(name)) - sent.begin();
  };
  EXPECT_LT(first("featuregamefeature.jpg"), first("alpha_icon.jpg"));
  EXPECT_LT(first("exitgameexitpic.jpg"), first("alpha_icon.jpg"));
}

TEST_F(PromoFeedTest, AMissingFeaturePictureFallsBackToTheIcon) {
  PutAll({"alpha", "exitgame", "biggame"});
  server.Put("featuregame_icon.jpg", EncodedPicture(32, 32));
  Standard({"alpha"});
  PromoRun run(server);
  run.Settle();
  const TextureSlot* feature = Slot(list().featureTexture);
  ASSERT_TRUE(feature && feature->HasTexture());
  EXPECT_EQ(feature->url, server.PictureUrl("featuregame_icon.jpg"));
  EXPECT_EQ(feature->width, 32);
  const auto downloads = run.Downloads();
  EXPECT_NE(
      std::find(downloads.begin(), downloads.end(),
                std::pair<std::string, int64_t>{server.PictureUrl("featuregamefeature.jpg"), 404}),
      downloads.end());
}

TEST_F(PromoFeedTest, BothFeatureAddressesFailingLeaveAnEmptyPictureThatStillOpensTheGame) {
  PutAll({"alpha", "exitgame", "biggame"});
  Standard({"alpha"});
  PromoRun run(server);
  run.Settle();
  JMoreGameList& l = list();
  EXPECT_TRUE(l.featureTexture && !Holds(l.featureTexture));
  EXPECT_TRUE(l.isFeaturePicReady);
  EXPECT_FALSE(Shows(l.featureSprite));
  JAdsHandler::instance->ShowMoreGame();
  run.Run("tap FeatureSprite\n");
  EXPECT_EQ(run.Opened(), std::vector<std::string>{StoreLink("featuregame")});
}

TEST_F(PromoFeedTest, AMissingIconLeavesItsPlaceEmptyAndTheSmallAdWithoutAPicture) {
  PutAll({"bravo", "charlie", "exitgame", "featuregame", "biggame"});
  Standard({"alpha", "bravo", "charlie"});  // alpha's icon is missing
  PromoRun run(server);
  run.Settle();
  JMoreGameList& l = list();
  ASSERT_EQ(l.moreGameSprite.size(), 3u);
  EXPECT_FALSE(l.moreGameSprite[0]);
  EXPECT_TRUE(l.moreGameSprite[1] && l.moreGameSprite[2]);
  EXPECT_FALSE(Shows(l.moreGameIcons[0]));
  EXPECT_TRUE(Shows(l.moreGameIcons[1]) && Shows(l.moreGameIcons[2]));  // by index, not packed
  EXPECT_EQ(TapActions(l.moreGameIcons[0]), 0);
  EXPECT_EQ(TapActions(l.moreGameIcons[1]), 1);
  EXPECT_TRUE(l.isMoreGameReady);
  EXPECT_FALSE(SmallAd2017::instance->canShow);
  EXPECT_FALSE(Shows(l.exitPics[0]));
  EXPECT_TRUE(Shows(l.exitPics[1]));
}

}  // namespace
}  // namespace sp::testing
