// The more-games feed, its list page and the promo ads against a maker's
// server on a loopback port, through the whole start-up of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ads/j_ads_handler.h"
#include "platform/web/picture.h"
#include "platform/web/picture_store.h"
#include "promo/big_ad_2017.h"
#include "promo/j_more_game_list.h"
#include "promo/promo_button.h"
#include "promo/small_ad_2017.h"
#include "promo/texture_slot.h"
#include "tests/promo/promo_fixture.h"

namespace sp::testing {
namespace {

// An empty reference gives null. Tests that use the result directly rely on the slot having been
// made during the run; Holds checks it first.
const TextureSlot* Slot(ObjectRef slot) {
  return slot ? slot->GetComponent<TextureSlot>() : nullptr;
}

// False both for a slot that does not exist and for one whose download failed. A test that must
// tell the two apart checks the reference as well.
bool Holds(ObjectRef slot) {
  const TextureSlot* s = Slot(slot);
  return s && s->HasTexture();
}

// The image must have a look, be visible and name a picture. A place whose icon failed therefore
// reads as not shown, even though the image object is there.
bool Shows(ObjectRef image) {
  return image && image->look && image->look->visible && !image->look->picture.empty();
}

// Gives -1 when there is no image or no button on it, which keeps that case apart from 0, a button
// that has nothing to do when tapped.
int TapActions(ObjectRef image) {
  const PromoButton* button = image ? image->GetComponent<PromoButton>() : nullptr;
  return button ? static_cast<int>(button->TapActionCount()) : -1;
}

// Compares the prefix with the text right after kPictures, so a match elsewhere in the address
// does not count. Order and repeats are kept, which lets the size of the result serve as the
// number of requests.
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
    // Only the icon's suffix has an underscore: "alpha" gives alpha_icon.jpg, alphafeature.jpg,
    // alphaexitpic.jpg, alphaBigAd.jpg and alpha.jpg. The last is the address the big ad falls
    // back to. A second Put of a name takes the place of the first, which the tests with several
    // rounds use.
    for (const std::string& id : ids) {
      server.Put(id + "_icon.jpg", EncodedPicture(64, 64));
      server.Put(id + "feature.jpg", EncodedPicture(140, 50));
      server.Put(id + "exitpic.jpg", EncodedPicture(160, 80));
      server.Put(id + "BigAd.jpg", EncodedPicture(200, 108));
      server.Put(id + ".jpg", EncodedPicture(100, 54));
    }
  }
  // Puts a control record ahead of the games and joins the records with "!". The feed does not
  // show the first record, so two ids give three records and two shown games, with the first id at
  // index 0.
  static std::string List(const std::vector<std::string>& ids) {
    std::string text = Game("control", "_icon", "Yes");
    for (const std::string& id : ids) text += "!" + Game(id);
    return text;
  }
  // The order is fixed: exit game, feature game, big-ad game, then the list. Swapping two
  // arguments would still make a valid configuration, but with the pictures and links of the wrong
  // games.
  void Standard(const std::vector<std::string>& ids) {
    server.Config(ConfigText(Game("exitgame"), Game("featuregame"), Game("biggame"), List(ids)));
  }
  // Looks the instance up at each call, because tests with several rounds build a new PromoRun in
  // each. Call it only while a run is alive, since the pointer is not checked here.
  JMoreGameList& list() { return *JMoreGameList::instance.get(); }

  // Belongs to the fixture, so it outlives the PromoRun in the test body and keeps its pictures
  // from one round of a test to the next.
  MakerPictures server;
};

TEST_F(PromoFeedTest, ShownGamesAreTheRecordsAfterTheControlRecordWithTheirPicturesAndLinks) {
  PutAll({"control", "alpha", "bravo", "exitgame", "featuregame", "biggame"});
  Standard({"alpha", "bravo"});
  PromoRun run(server);
  run.Settle();
  JMoreGameList& l = list();
  // Counts the control record too: control, alpha and bravo make 3, while the list of shown games
  // below holds 2.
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
  // The delay keeps each icon in flight for a while, so that a second icon sent too early would be
  // caught among the requests still running.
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
  // A name that was never sent gives sent.size(), the largest possible position, so a missing
  // feature or exit request fails the comparisons below.
  const auto first = [&](const std::string& name) {
    return std::find(sent.begin(), sent.end(), server.PictureUrl(name)) - sent.begin();
  };
  EXPECT_LT(first("featuregamefeature.jpg"), first("alpha_icon.jpg"));
  EXPECT_LT(first("exitgameexitpic.jpg"), first("alpha_icon.jpg"));
}

TEST_F(PromoFeedTest, AMissingFeaturePictureFallsBackToTheIcon) {
  // The feature game is left out here and gets only an icon. That icon is 32 wide, not the 64 of
  // PutAll, so the width checked below shows which picture was loaded.
  PutAll({"alpha", "exitgame", "biggame"});
  server.Put("featuregame_icon.jpg", EncodedPicture(32, 32));
  Standard({"alpha"});
  PromoRun run(server);
  run.Settle();
  const TextureSlot* feature = Slot(list().featureTexture);
  ASSERT_TRUE(feature && feature->HasTexture());
  EXPECT_EQ(feature->url, server.PictureUrl("featuregame_icon.jpg"));
  EXPECT_EQ(feature->width, 32);
  // The 404 on the first address shows that the icon was loaded as a fallback, not asked for in
  // the first place.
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
  // The slot is made even when both addresses fail. The ready flag below follows the slot, not the
  // picture, so the page can open with an empty place.
  EXPECT_TRUE(l.featureTexture && !Holds(l.featureTexture));
  EXPECT_TRUE(l.isFeaturePicReady);
  EXPECT_FALSE(Shows(l.featureSprite));
  JAdsHandler::instance->ShowMoreGame();
  // The tap still finds the sprite although nothing is drawn in it: the store link is attached
  // whether or not the picture arrived.
  run.Run("tap FeatureSprite\n");
  EXPECT_EQ(run.Opened(), std::vector<std::string>{StoreLink("featuregame")});
}

TEST_F(PromoFeedTest, AMissingIconLeavesItsPlaceEmptyAndTheSmallAdWithoutAPicture) {
  PutAll({"bravo", "charlie", "exitgame", "featuregame", "biggame"});
  Standard({"alpha", "bravo", "charlie"});  // alpha's icon is missing
  PromoRun run(server);
  run.Settle();
  JMoreGameList& l = list();
  // One entry for each shown game, null where the icon failed. The index is what ties an icon to
  // its game and link, so a failed entry must not be removed.
  ASSERT_EQ(l.moreGameSprite.size(), 3u);
  EXPECT_FALSE(l.moreGameSprite[0]);
  EXPECT_TRUE(l.moreGameSprite[1] && l.moreGameSprite[2]);
  EXPECT_FALSE(Shows(l.moreGameIcons[0]));
  EXPECT_TRUE(Shows(l.moreGameIcons[1]) && Shows(l.moreGameIcons[2]));  // by index, not packed
  // The button is there but has no action, hence 0 and not -1.
  EXPECT_EQ(TapActions(l.moreGameIcons[0]), 0);
  EXPECT_EQ(TapActions(l.moreGameIcons[1]), 1);
  EXPECT_TRUE(l.isMoreGameReady);
  // The small ad starts with the first game of the list. With alpha's icon missing it stays
  // closed, although bravo and charlie have loaded.
  EXPECT_FALSE(SmallAd2017::instance->canShow);
  EXPECT_FALSE(Shows(l.exitPics[0]));
  EXPECT_TRUE(Shows(l.exitPics[1]));
}

TEST_F(PromoFeedTest, ABodyThatIsNoPictureLeavesTheSlotEmptyAndIsLogged) {
  PutAll({"bravo", "exitgame", "featuregame", "biggame"});
  // The server answers with status 200 and a page of text, so the request itself succeeds and the
  // failure only appears when the body is read as a picture.
  server.Put("alpha_icon.jpg", "<html><body>Moved</body></html>");
  Standard({"alpha", "bravo"});
  PromoRun run(server);
  run.Settle();
  EXPECT_FALSE(Holds(list().moreGamesTextues[0]));
  EXPECT_TRUE(Holds(list().moreGamesTextues[1]));
  EXPECT_TRUE(run.Logged("alpha_icon.jpg not loaded: not a JPEG or PNG picture"));
  // The effect records the outcome of the request, not of the decoding: it still says 200 for the
  // picture that was thrown away.
  const auto downloads = run.Downloads();
  EXPECT_NE(std::find(downloads.begin(), downloads.end(),
                      std::pair<std::string, int64_t>{server.PictureUrl("alpha_icon.jpg"), 200}),
            downloads.end());
}

TEST_F(PromoFeedTest, AServerSlowerThanTheTimeOutFailsThatPictureAndTheChainGoesOn) {
  PutAll({"alpha", "bravo", "exitgame", "featuregame", "biggame"});
  // The answer takes five times as long as the limit of 0.2 set below, so the request ends by the
  // time-out and not by a reply.
  server.Slow("alpha_icon.jpg", 1.0);
  Standard({"alpha", "bravo"});
  PromoRun run(server);
  list().requestTimeout = 0.2;  // before the configuration arrives
  run.Settle();
  EXPECT_FALSE(Holds(list().moreGamesTextues[0]));
  EXPECT_TRUE(Holds(list().moreGamesTextues[1]));
  EXPECT_TRUE(list().isMoreGameReady);
  // A request that ends without an answer is recorded with status 0, which sets it apart from a
  // refusal by the server such as 404.
  const auto downloads = run.Downloads();
  EXPECT_NE(std::find(downloads.begin(), downloads.end(),
                      std::pair<std::string, int64_t>{server.PictureUrl("alpha_icon.jpg"), 0}),
            downloads.end());
  EXPECT_TRUE(run.Logged("alpha_icon.jpg not loaded: "));
}

TEST_F(PromoFeedTest, EmptyRecordsGiveNoShownGamesAndTheHandOverStillHappens) {
  struct Case {
    std::string moreGames;
    int records;
  };
  // An empty list text still counts as one record, the same as a lone control record. Both leave
  // nothing to show.
  for (const Case& c : {Case{"", 1}, Case{Game("control"), 1}}) {
    SCOPED_TRACE(c.moreGames);
    server.Config(ConfigText("", "", "", c.moreGames));
    PromoRun run(server);
    run.Settle();
    JMoreGameList& l = list();
    EXPECT_EQ(l.noOfMoreGames, c.records);
    EXPECT_TRUE(l._UnInstalledList.empty());
    EXPECT_TRUE(l.isFeaturePicReady && l.isExitPicReady);  // the slots exist
    // Unlike the two flags above, this one needs at least one shown game.
    EXPECT_FALSE(l.isMoreGameReady);
    // Empty records ask for base + "feature.jpg" and the like, and fail.
    EXPECT_NE(
        std::find(run.client.sent.begin(), run.client.sent.end(), server.PictureUrl("feature.jpg")),
        run.client.sent.end());
    // With an empty game id the big ad's fallback address, id + ".jpg", shrinks to ".jpg".
    EXPECT_NE(std::find(run.client.sent.begin(), run.client.sent.end(), server.PictureUrl(".jpg")),
              run.client.sent.end());
    JAdsHandler::instance->ShowMoreGame();  // not ready: the developer page instead
    run.Run("frames 1\n");
    EXPECT_EQ(run.Opened(), std::vector<std::string>{"market://dev?id=Sandpiper+Games"});
  }
}

TEST_F(PromoFeedTest, TheHandOverWaitsTwoSecondsAndTwoFramesWithoutGames) {
  server.Config(ConfigText("", "", "", Game("control")));
  PromoRun run(server);
  // The two steps lie on either side of the two-second wait: 1.9 s is too early, and 2.1 s in all
  // leaves 0.1 s for the two extra frames.
  run.Run("step 1.9\n");
  EXPECT_FALSE(list().isFeaturePicReady);
  run.Run("step 0.2\n");
  EXPECT_TRUE(list().isFeaturePicReady);
}

TEST_F(PromoFeedTest, InstalledFlagsPutListGamesInPlaceOfTheFeatureAndExitGamesWhenTheyExist) {
  struct Case {
    std::vector<std::string> games;
    std::string feature, exit;
  };
  // The feature place takes the first game of the list and the exit place the second. With alpha
  // alone there is no second game, so the exit place keeps exitgame.
  for (const Case& c :
       {Case{{"alpha", "bravo"}, "alpha", "bravo"}, Case{{"alpha"}, "alpha", "exitgame"}}) {
    SCOPED_TRACE(c.games.size());
    PutAll({"alpha", "bravo", "exitgame", "featuregame", "biggame"});
    Standard(c.games);
    PromoRun run(server);
    // Both flags are set after the start-up objects exist but before Settle lets the configuration
    // in, because the choice of games is made when it is read.
    list().isFeatureGameAlreadyInsatll = true;
    list().isExitGameAlreadyInsatll = true;
    run.Settle();
    JMoreGameList& l = list();
    EXPECT_EQ(l.fetchedFeatureGame.gameId, c.feature);
    EXPECT_EQ(l.fetchedExitGame.gameId, c.exit);
    EXPECT_EQ(Slot(l.featureTexture)->url, server.PictureUrl(c.feature + "feature.jpg"));
    EXPECT_EQ(Slot(l.exitTexture)->url, server.PictureUrl(c.exit + "exitpic.jpg"));
    EXPECT_EQ(l.exitMarketUrl, StoreLink(c.exit));
  }
}

TEST_F(PromoFeedTest, TheSmallAdDrawsALoadedIconOnEveryHide) {
  // charlie's icon is missing: a draw of it keeps the picture as it is.
  PutAll({"alpha", "bravo", "delta", "exitgame", "featuregame", "biggame"});
  Standard({"alpha", "bravo", "charlie", "delta"});
  PromoRun run(server);
  run.Settle();
  SmallAd2017& small = *SmallAd2017::instance.get();
  ASSERT_TRUE(small.canShow);
  // Counts all four games, charlie included, so a draw can land on a game that has no icon.
  EXPECT_EQ(small.currentMoreGameCount, 4);
  // Before the first hide the ad shows the first game of the list; the draws begin with HideAll.
  EXPECT_EQ(small.adPic->look->picture, list().moreGameSprite[0]->texture);
  std::set<std::string> seen;
  // The final check needs each of the three loaded icons to come up at least once, so the number
  // of rounds must stay well above the number of games.
  for (int hide = 0; hide < 30; ++hide) {
    JAdsHandler::instance->HideAll();
    // A reference into the ad's look, not a copy: it follows any later change, so the comparison
    // is done before the tap runs more frames.
    const std::string& shown = small.adPic->look->picture;
    int game = -1;
    for (size_t i = 0; i < list().moreGameSprite.size(); ++i)
      if (list().moreGameSprite[i] && list().moreGameSprite[i]->texture == shown)
        game = static_cast<int>(i);
    // No match would mean that the ad shows an empty picture or one that belongs to no game in the
    // list.
    ASSERT_NE(game, -1) << "hide " << hide;
    seen.insert(list()._UnInstalledList[static_cast<size_t>(game)].gameId);
    // The tap opens the game on show.
    run.effects.clear();
    small.adPic->GetComponent<PromoButton>()->Click();
    run.Run("frames 1\n");
    // The link must change together with the picture. Looking the game up by its texture first
    // catches a draw that changes only one of them.
    EXPECT_EQ(run.Opened(), std::vector<std::string>{
                                list()._UnInstalledList[static_cast<size_t>(game)].marketUrl});
    // Each draw replaces the tap action. If it added one, a tap would open the links of earlier
    // games as well.
    EXPECT_EQ(TapActions(small.adPic), 1);
  }
  // Charlie never appears, since a draw of it leaves both the picture and its link as they were.
  EXPECT_EQ(seen, (std::set<std::string>{"alpha", "bravo", "delta"}));
}

TEST_F(PromoFeedTest, WithOneShownGameTheSmallAdKeepsIt) {
  PutAll({"alpha", "exitgame", "featuregame", "biggame"});
  Standard({"alpha"});
  PromoRun run(server);
  run.Settle();
  SmallAd2017& small = *SmallAd2017::instance.get();
  // A copy, so that a change made by DeTween shows up in the comparison below.
  const std::string first = small.adPic->look->picture;
  for (int hide = 0; hide < 3; ++hide) {
    small.DeTween();
    EXPECT_EQ(small.adPic->look->picture, first);
  }
}

TEST_F(PromoFeedTest, TheBigAdAsksForItsPictureByPlayModeAndFallsBackWithoutTheSuffix) {
  struct Case {
    std::string playMod;
    bool firstThere;
    std::string loadedFrom;
  };
  // The play mode goes between "BigAd" and ".jpg", so "Grill" asks for biggameBigAdGrill.jpg. The
  // fallback is the bare id, biggame.jpg, without suffix or mode.
  for (const Case& c : {Case{"", true, "biggameBigAd.jpg"}, Case{"", false, "biggame.jpg"},
                        Case{"Grill", true, "biggameBigAdGrill.jpg"}}) {
    SCOPED_TRACE(c.playMod + (c.firstThere ? " first there" : " first missing"));
    server.Put("biggame.jpg", EncodedPicture(100, 54));
    // The server still has this picture from the round before, so the second round overwrites it
    // with an empty body, which makes the first address fail.
    server.Put("biggameBigAd.jpg", c.firstThere ? EncodedPicture(200, 108) : "");
    server.Put("biggameBigAdGrill.jpg", EncodedPicture(200, 108));
    server.Put("biggame_icon.jpg", EncodedPicture(10, 10));  // never asked for
    // The single list record takes the control record's place, so no icons are asked for in this
    // test.
    server.Config(ConfigText(Game("exitgame"), Game("featuregame"), Game("biggame"), Game("c")));
    PromoRun run(server);
    BigAd2017& big = *JAdsHandler::instance->gameObject().GetComponent<BigAd2017>();
    // Must be set before Settle, because the address is put together from it once the
    // configuration is in.
    big.playMod = c.playMod;
    run.Settle();
    // Entry 0 is the configuration request, which makes the big ad's picture the first one asked
    // for.
    EXPECT_EQ(run.client.sent[1], server.PictureUrl("biggameBigAd" + c.playMod + ".jpg"));
    EXPECT_TRUE(big.canShow);
    // The slot keeps the address that worked, so after a fallback it names biggame.jpg and not the
    // address tried first.
    EXPECT_EQ(Slot(big.moreGamesTextues[0])->url, server.PictureUrl(c.loadedFrom));
    EXPECT_EQ(big.bigAdPic->look->picture, Slot(big.moreGamesTextues[0])->texture);
    // The news page shows the same texture as the big ad and makes no download of its own.
    EXPECT_EQ(big.newsAdPic->look->picture, big.bigAdPic->look->picture);
    EXPECT_TRUE(Named(run.client.sent, "biggame_icon").empty());
  }
}

TEST_F(PromoFeedTest, BothBigAdAddressesFailingKeepTheBigAdAndItsNewsClosed) {
  // The big-ad game is left out, so both biggameBigAd.jpg and biggame.jpg are missing.
  PutAll({"alpha", "exitgame", "featuregame"});
  Standard({"alpha"});
  PromoRun run(server);
  run.Settle();
  BigAd2017& big = *JAdsHandler::instance->gameObject().GetComponent<BigAd2017>();
  EXPECT_FALSE(big.canShow);
  JAdsHandler::instance->ShowCBigAds();
  EXPECT_FALSE(JAdsHandler::instance->bigAd->activeSelf());
  // The news page depends on the same picture, so its request brings up the notice that no news is
  // available.
  JAdsHandler::instance->ShowNewsAds();
  EXPECT_TRUE(JAdsHandler::instance->newsAdsUnAvailable->activeSelf());
}

// Each promo picture opens its own game's store link when tapped on its page.
TEST_F(PromoFeedTest, TapsOpenTheRightStoreLinks) {
  PutAll({"alpha", "bravo", "charlie", "exitgame", "featuregame", "biggame"});
  Standard({"alpha", "bravo", "charlie"});
  PromoRun run(server);
  run.Settle();
  using Show = void (JAdsHandler::*)();
  // The member function opens a page, and the control is then tapped by name as a player would do
  // it.
  struct Case {
    Show show;
    std::string control;
    std::string link;
  };
  // The big ad, the news picture and the news button lead to the same game.
  const std::string big = StoreLink("biggame");
  for (const Case& c : {
           // First: every hide below draws the small ad's game anew.
           Case{&JAdsHandler::ShowCBannerAds, "AdPic", StoreLink("alpha")},
           Case{&JAdsHandler::ShowMoreGame, "FeatureSprite", StoreLink("featuregame")},
           Case{&JAdsHandler::ShowMoreGame, "MoreGameIcon1", StoreLink("alpha")},
           Case{&JAdsHandler::ShowMoreGame, "MoreGameIcon3", StoreLink("charlie")},
           Case{&JAdsHandler::ShowExitPage, "ExitSprite", StoreLink("exitgame")},
           Case{&JAdsHandler::ShowExitPage2, "ExitTile2", StoreLink("bravo")},
           Case{&JAdsHandler::ShowExitPage2, "ExitDownload2", StoreLink("bravo")},
           Case{&JAdsHandler::ShowExitPage2, "ExitDownload3", StoreLink("charlie")},
           Case{&JAdsHandler::ShowCBigAds, "BigAdPic", big},
           Case{&JAdsHandler::ShowNewsAds, "NewsAdPic", big},
           Case{&JAdsHandler::ShowNewsAds, "CheckNowNewsButton", big},
       }) {
    SCOPED_TRACE(c.control);
    (JAdsHandler::instance.get()->*c.show)();
    // Drops the effects of opening the page, so that the check below sees only what the tap
    // caused.
    run.effects.clear();
    run.Run("tap " + c.control + "\n");
    EXPECT_EQ(run.Opened(), std::vector<std::string>{c.link});
    // Closes the page before the next case opens its own, so that each tap meets only the page
    // under test.
    JAdsHandler::instance->HideAllToShow();
    JAdsHandler::instance->HideAll();
  }
  // An empty tile place does nothing when tapped.
  JAdsHandler::instance->ShowExitPage2();
  run.effects.clear();
  // The list has three games, so the fourth tile has neither an icon nor a link.
  run.Run("tap ExitTile4\n");
  EXPECT_TRUE(run.Opened().empty());
}

TEST_F(PromoFeedTest, BadPicturesAndAddressesShowWhatArrivedAndNothingElse) {
  const std::string whole = EncodedPicture(64, 64);
  server.Put("tiny_icon.jpg", EncodedPicture(1, 1));
  // The size is judged from what the file claims: 8000 x 8000 pixels at four bytes each would take
  // 256,000,000 bytes once decoded.
  server.Put("huge_icon.jpg", JpegClaiming(8000, 8000));
  // Twenty bytes keep the start of a real picture but not its image data, so the file looks right
  // at first and fails in decoding.
  server.Put("cut_icon.jpg", whole.substr(0, 20));
  server.Put("good_icon.jpg", whole);
  server.Config(ConfigText(Game("no such"), Game("caf\xC3\xA9"), Game("big"),
                           Game("control") + "!" + Game("tiny") + "!" + Game("huge") + "!" +
                               Game("cut") + "!" + Game("good") + "!" + Game("two words")));
  PromoRun run(server);
  run.Settle();
  JMoreGameList& l = list();
  // Six records less the control record. The three that fail keep their slots, so good stays at
  // index 3.
  ASSERT_EQ(l.moreGamesTextues.size(), 5u);
  // One pixel is a valid picture; there is no smallest size below which a download is refused.
  EXPECT_EQ(Slot(l.moreGamesTextues[0])->width, 1);
  EXPECT_FALSE(Holds(l.moreGamesTextues[1]));
  EXPECT_TRUE(run.Logged("huge_icon.jpg not loaded: refused: 8000 x 8000 pixels"));
  EXPECT_FALSE(Holds(l.moreGamesTextues[2]));
  EXPECT_TRUE(Holds(l.moreGamesTextues[3]));
  EXPECT_FALSE(Holds(l.moreGamesTextues[4]));
  // Blanks and non-ASCII bytes travel percent-encoded.
  EXPECT_NE(std::find(run.client.sent.begin(), run.client.sent.end(),
                      server.PictureUrl("two%20words_icon.jpg")),
            run.client.sent.end());
  EXPECT_NE(std::find(run.client.sent.begin(), run.client.sent.end(),
                      server.PictureUrl("caf%C3%A9feature.jpg")),
            run.client.sent.end());
  // The list shows what arrived, in its places.
  EXPECT_TRUE(l.isMoreGameReady);
  EXPECT_TRUE(Shows(l.moreGameIcons[0]) && Shows(l.moreGameIcons[3]));
  EXPECT_FALSE(Shows(l.moreGameIcons[1]) || Shows(l.moreGameIcons[2]) || Shows(l.moreGameIcons[4]));
  // The exit game has no picture at all: its page still opens, empty, as the flag says.
  EXPECT_TRUE(l.isExitPicReady);
  EXPECT_FALSE(Shows(l.exitSprite));
}

TEST_F(PromoFeedTest, DownloadedPicturesLiveAsLongAsTheirSlots) {
  PutAll({"alpha", "bravo", "exitgame", "featuregame", "biggame"});
  Standard({"alpha", "bravo"});
  // Taken before the run starts, so that the checks below count only the pictures this run adds.
  const size_t before = PictureStore::Count();
  {
    PromoRun run(server);
    run.Settle();
    // Two icons, the feature, exit and big-ad pictures.
    EXPECT_EQ(PictureStore::Count(), before + 5);
    ASSERT_TRUE(PictureStore::Find(Slot(list().moreGamesTextues[0])->texture));
    // The slot's texture is the key under which the store holds the picture; the slot does not
    // carry the pixels itself.
    EXPECT_EQ(PictureStore::Find(Slot(list().moreGamesTextues[0])->texture)->width, 64);
  }
  // The end of the block destroys the run and its slots, and the count must fall back with them. A
  // slot that did not give up its picture would leave the count higher.
  EXPECT_EQ(PictureStore::Count(), before);
}

TEST_F(PromoFeedTest, PicturesAreKeptAtTheLargestSizeTheyAreShownAt) {
  server.Put("alpha_icon.jpg", EncodedPicture(1024, 1024, false));
  server.Put("bravo_icon.jpg", EncodedPicture(64, 64));
  server.Put("featuregamefeature.jpg", EncodedPicture(2800, 500));
  server.Put("exitgameexitpic.jpg", EncodedPicture(400, 1600));
  server.Put("biggameBigAd.jpg", EncodedPicture(4096, 4096));
  Standard({"alpha", "bravo"});
  PromoRun run(server);
  run.Settle();
  struct Kept {
    ObjectRef slot;
    int width, height;
  };
  // At 1280 x 720: icons are shown at most 210 wide (the second exit page's tiles), the
  // feature 700 x 250, the exit picture 800 x 400, the big ad 1000 x 540; smaller stay as they are.
  const Kept kept[] = {
      {list().moreGamesTextues[0], 210, 210},
      {list().moreGamesTextues[1], 64, 64},
      {list().featureTexture, 700, 250},
      {list().exitTexture, 400, 400},
      {JAdsHandler::instance->gameObject().GetComponent<BigAd2017>()->moreGamesTextues[0], 1000,
       540}};
  // Width and height are limited separately, so proportions can change: 2800 x 500 becomes 700 x
  // 250, and 400 x 1600 becomes 400 x 400 because its width is already under 800. Nothing is
  // enlarged, so the 64 x 64 icon stays as it is.
  for (const Kept& k : kept) {
    const TextureSlot* slot = Slot(k.slot);
    ASSERT_TRUE(slot && slot->HasTexture());
    SCOPED_TRACE(slot->url);
    const std::optional<PictureStore::Held> held = PictureStore::Find(slot->texture);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->width, k.width);
    EXPECT_EQ(held->height, k.height);
    // The slot reports the size kept, not the size of the file on the server.
    EXPECT_EQ(slot->width, k.width);
    // Held as downloaded, decoded at that size when drawn, or as those pixels.
    if (held->rgba) {
      // Four bytes a pixel without padding: 210 x 210 gives 176,400 bytes. The cast comes first so
      // that the product is worked out as size_t.
      EXPECT_EQ(held->rgba->size(), static_cast<size_t>(k.width) * k.height * 4);
    } else {
      // Decodes with the kept size as the target, which is how the bytes as downloaded come out at
      // the smaller size.
      const std::optional<Picture> decoded =
          DecodePicture(*held->bytes, nullptr, {held->width, held->height});
      ASSERT_TRUE(decoded);
      EXPECT_EQ(decoded->width, k.width);
      EXPECT_EQ(decoded->height, k.height);
      // For the 64 x 64 icon the pixels would take 16,384 bytes; the downloaded form is held only
      // when it is below that.
      EXPECT_LT(held->bytes->size(), decoded->rgba.size()) << "the smaller one is held";
    }
  }
}

// The budget for a test: room for a few icons as they are downloaded.
class SmallPictureBudget {
 public:
  // The old budget is read in the initialiser, before the body changes it. The other order would
  // save the new value and restore nothing.
  explicit SmallPictureBudget(size_t bytes) : saved_(PictureStore::BudgetBytes()) {
    PictureStore::SetBudgetBytes(bytes);
  }
  // Also runs when a failed ASSERT leaves the test early, so the small budget cannot reach later
  // tests in the same process.
  ~SmallPictureBudget() { PictureStore::SetBudgetBytes(saved_); }

 private:
  size_t saved_;
};

TEST_F(PromoFeedTest, DownloadedPicturesStayWithinTheBudgetAndThoseBeyondKeepAnEmptyPlace) {
  const std::vector<std::string> ids = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot"};
  const std::string picture = EncodedPicture(512, 512);
  for (const std::string& id : ids) server.Put(id + "_icon.jpg", picture);
  Standard(ids);  // no feature, exit or big-ad pictures on the server
  const size_t icon = picture.size();
  // Room for three and a half icons: the third fits at 3 and the fourth would need 4. It is
  // declared before the run, so the run and its pictures are gone before the old budget returns.
  const SmallPictureBudget budget(3 * icon + icon / 2);
  const size_t before = PictureStore::HeldBytes();
  // The limits below are worked out from an empty store. Bytes left by an earlier test would make
  // the third icon fail to fit.
  ASSERT_EQ(before, 0u) << "pictures of an earlier run are still held";
  PromoRun run(server);
  run.Settle();
  JMoreGameList& l = list();
  ASSERT_EQ(l.moreGamesTextues.size(), ids.size()) << "every entry keeps its place";
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(Holds(l.moreGamesTextues[i]), i < 3) << ids[i];
    EXPECT_EQ(Shows(l.moreGameIcons[i]), i < 3) << ids[i];
  }
  EXPECT_LE(PictureStore::HeldBytes(), PictureStore::BudgetBytes());
  // Exactly three encoded files, so the budget is charged for the bytes held and not for decoded
  // pixels.
  EXPECT_EQ(PictureStore::HeldBytes(), 3 * icon);
  // The first that does not fit is refused; past it nothing is asked for.
  EXPECT_EQ(Named(run.client.sent, "delta").size(), 1u);
  EXPECT_EQ(Named(run.client.sent, "echo").size(), 0u);
  // Both are logged alike, although delta was downloaded and then refused while echo was never
  // requested.
  for (const char* refused : {"delta", "echo"})
    EXPECT_TRUE(run.Logged("promo picture " +
                           server.PictureUrl(std::string(refused) + "_icon.jpg") +
                           " not kept: the " + std::to_string(3 * icon + icon / 2) +
                           " bytes for downloaded pictures are spent; its place stays empty"))
        << refused;
}

TEST_F(PromoFeedTest, TheBigAdHandsItsLinkToTheFirstCloseAndTheSecondCloses) {
  PutAll({"alpha", "exitgame", "featuregame", "biggame"});
  Standard({"alpha"});
  PromoRun run(server);
  run.Settle();
  JAdsHandler& handler = *JAdsHandler::instance.get();
  handler.ShowCBigAds();
  // Showing the ad stores the link in the handler, where the close button finds it.
  EXPECT_EQ(handler.closeUrl, StoreLink("biggame"));
  run.Run("tap BigAdClose\n");
  // The first tap on the close button opens the store link and leaves the ad up; only the next tap
  // closes it.
  EXPECT_EQ(run.Opened(), std::vector<std::string>{StoreLink("biggame")});
  EXPECT_TRUE(handler.bigAd->activeSelf());
  run.Run("tap BigAdClose\n");
  EXPECT_FALSE(handler.bigAd->activeSelf());
}

}  // namespace
}  // namespace sp::testing
