// The promo pages of the ad display handler, with stand-in promo components
// whose readiness each test sets.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "ads/ads_data_helper_component.h"
#include "ads/j_ads_handler.h"
#include "services/config/j_ads.h"
#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

struct PromoState {
  bool bigReady = true, bigClickable = true, smallReady = true;
  bool exitPicReady = true, moreGameReady = true;
  int deTweens = 0;
  ObjectRef smallPicture;
};
PromoState g_promo;

class FakeBigAd : public ComponentOf<FakeBigAd>, public BigAdCalls {
 public:
  static constexpr const char* kClassName = "FakeBigAd";
  void Initialize() override {}
  bool CanShow() override { return g_promo.bigReady; }
  bool CanClick() override { return g_promo.bigClickable; }
  // Leaves the link in the handler, where the first OnCloseBigAd finds it and opens it.
  void ShowBigAd() override { JAdsHandler::instance->closeUrl = "market://details?id=promoted"; }
};

class FakeSmallAd : public ComponentOf<FakeSmallAd>, public SmallAdCalls {
 public:
  static constexpr const char* kClassName = "FakeSmallAd";
  bool CanShow() override { return g_promo.smallReady; }
  // Counted so that a test can tell that hiding the pages also stopped the small ad's movement.
  void DeTween() override { ++g_promo.deTweens; }
  ObjectRef AdPicture() override { return g_promo.smallPicture; }
};

class FakeMoreGameList : public ComponentOf<FakeMoreGameList>, public MoreGameListCalls {
 public:
  static constexpr const char* kClassName = "FakeMoreGameList";
  void FetchData() override {}
  bool IsExitPicReady() override { return g_promo.exitPicReady; }
  bool IsMoreGameReady() override { return g_promo.moreGameReady; }
};

class AdsDisplayHandler : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // Must come before the picture is set, since the reset also clears that reference.
    g_promo = {};
    g_promo.smallPicture = CreateObject("AdPic");
    ObjectRef configObject = CreateObject("AdServices");
    // Points into the component's own data, so a change a test makes here is what the handler
    // reads on its next call.
    config = &configObject->AddComponent<AdsDataHelperComponent>()->data;
    config->exitGame.showAds = config->bigAdGame.showAds = config->showCBanner = true;
    // Record 0 is the control record that switches the whole list; the second one is an ordinary
    // game.
    config->moreGameList = {MoreGameDetail{.showAds = true}, MoreGameDetail{.showAds = true}};

    ObjectRef object = CreateObject("AdsHandler");
    object->AddComponent<FakeBigAd>();
    object->AddComponent<FakeSmallAd>();
    object->AddComponent<FakeMoreGameList>();
    handler = object->AddComponent<JAdsHandler>();
    // The pages are assigned by hand, as no scene is loaded to fill these fields.
    handler->canvas_Ads = Page("Canvas_Ads");
    handler->camera_Ads = Page("Camera_Ads");
    handler->exitPage = Page("ExitPage");
    handler->exitpage2 = Page("ExitPage2");
    handler->bigAd = Page("BigAd");
    handler->smallAd = Page("SmallAd");
    handler->newsAdsAvailable = Page("NewsAdsAvailable");
    handler->newsAdsUnAvailable = Page("NewsAdsUnAvailable");
    handler->freeCreditPage = Page("FreeCreditPage");
    handler->moreGameContent = {Page("MoreGamePage"), Page("MoreGameList")};
    handler->exitPageInfoContent = {Page("Info1"), Page("Info2")};
    // Discards what the setup recorded, so a test starts with no effects of its own.
    TakeEffects();
  }
  static ObjectRef Page(const char* name) {
    ObjectRef page = CreateObject(name);
    // Hidden from the start, so a page found active later was opened by the call under test.
    page->SetActive(false);
    return page;
  }
  static bool Shown(ObjectRef page) { return page->activeSelf(); }
  // Canvas and camera belong together: a page counts as open only when both are active.
  bool PageOpen() const { return Shown(handler->canvas_Ads) && Shown(handler->camera_Ads); }
  // Taking the effects empties the record, so each call returns only the links opened since the
  // previous one.
  static std::vector<std::string> OpenedUrls() {
    std::vector<std::string> urls;
    for (const Effect& e : TakeEffects())
      if (e.kind == "open_url") urls.push_back(std::get<std::string>(e.fields[0].second));
    return urls;
  }

  AdsDataHelper* config = nullptr;
  JAdsHandler* handler = nullptr;
};

TEST_F(AdsDisplayHandler, TakesThePromoComponentsOfItsOwnObject) {
  EXPECT_TRUE(handler->_bigAd2017);
  EXPECT_TRUE(handler->_smallAd2017);
  EXPECT_TRUE(handler->_moreGame2017);
}

// The link is still set after the first close, so it is the count in noOfTimeClose that tells the
// two closes apart. The second one opens nothing and hides the ad, the canvas and the camera.
TEST_F(AdsDisplayHandler, BigAdFirstCloseOpensItsStoreLinkThenCloses) {
  handler->ShowCBigAds();
  ASSERT_TRUE(Shown(handler->bigAd));
  ASSERT_TRUE(PageOpen());
  handler->OnCloseBigAd();
  EXPECT_EQ(OpenedUrls(), std::vector<std::string>{"market://details?id=promoted"});
  EXPECT_TRUE(Shown(handler->bigAd)) << "the first close leaves the ad up";
  EXPECT_EQ(handler->noOfTimeClose, 1);
  handler->OnCloseBigAd();
  EXPECT_TRUE(OpenedUrls().empty());
  EXPECT_FALSE(Shown(handler->bigAd));
  EXPECT_FALSE(PageOpen());
}

// Without a clickable ad the first close already hides it, opens no link and leaves the close
// count at 0.
TEST_F(AdsDisplayHandler, BigAdThatIsNotClickableClosesAtOnce) {
  g_promo.bigClickable = false;
  handler->ShowCBigAds();
  handler->OnCloseBigAd();
  EXPECT_TRUE(OpenedUrls().empty());
  EXPECT_FALSE(Shown(handler->bigAd));
  EXPECT_EQ(handler->noOfTimeClose, 0);
}

// One row names the condition, the call and the page as member pointers, so a single test body
// serves all the pages. prepare is a plain function pointer, so its lambdas can capture nothing.
struct PageCase {
  const char* what;
  void (*prepare)(AdsDataHelper&);
  void (JAdsHandler::*show)();
  ObjectRef JAdsHandler::*page;
  bool opens;
};

class PromoPage : public AdsDisplayHandler, public ::testing::WithParamInterface<PageCase> {};

// The canvas and camera must follow the page: a refused show may not leave them active over the
// game.
TEST_P(PromoPage, OpensOnlyWhenReadyAndSwitchedOn) {
  const PageCase& c = GetParam();
  c.prepare(*config);
  (handler->*c.show)();
  EXPECT_EQ(Shown(handler->*c.page), c.opens);
  EXPECT_EQ(PageOpen(), c.opens);
}

// For the rows that test the fixture's own state, where everything is ready and switched on.
void Nothing(AdsDataHelper&) {}

INSTANTIATE_TEST_SUITE_P(
    Pages, PromoPage,
    ::testing::Values(
        PageCase{"exit page", Nothing, &JAdsHandler::ShowExitPage, &JAdsHandler::exitPage, true},
        PageCase{"exit pic not ready", [](AdsDataHelper&) { g_promo.exitPicReady = false; },
                 &JAdsHandler::ShowExitPage, &JAdsHandler::exitPage, false},
        PageCase{"exit game off", [](AdsDataHelper& c) { c.exitGame.showAds = false; },
                 &JAdsHandler::ShowExitPage2, &JAdsHandler::exitpage2, false},
        PageCase{"more games not ready", [](AdsDataHelper&) { g_promo.moreGameReady = false; },
                 &JAdsHandler::ShowExitPage2, &JAdsHandler::exitpage2, false},
        PageCase{"big ad", Nothing, &JAdsHandler::ShowCBigAds, &JAdsHandler::bigAd, true},
        PageCase{"big ad not loaded", [](AdsDataHelper&) { g_promo.bigReady = false; },
                 &JAdsHandler::ShowCBigAds, &JAdsHandler::bigAd, false},
        PageCase{"big ad, empty list", [](AdsDataHelper& c) { c.moreGameList.clear(); },
                 &JAdsHandler::ShowCBigAds, &JAdsHandler::bigAd, false},
        PageCase{"small ad", Nothing, &JAdsHandler::ShowCBannerAds, &JAdsHandler::smallAd, true},
        PageCase{"small ad off", [](AdsDataHelper& c) { c.showCBanner = false; },
                 &JAdsHandler::ShowCBannerAds, &JAdsHandler::smallAd, false}),
    [](const ::testing::TestParamInfo<PageCase>& info) {
      // Test names may not hold blanks or commas, so "big ad, empty list" becomes
      // "bigademptylist". Two rows that differ only in such characters would collide.
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

TEST_F(AdsDisplayHandler, MoreGamesFallsBackToTheDeveloperPage) {
  // With this record off, the list stays closed and the developer's store page opens in its place,
  // although the list itself is ready.
  config->moreGameList[0].showAds = false;  // the control record
  handler->ShowMoreGame();
  EXPECT_EQ(OpenedUrls(), std::vector<std::string>{JAds::moreGameUrlAndroid()});
  EXPECT_FALSE(Shown(handler->moreGameContent[0]));

  config->moreGameList[0].showAds = true;
  handler->ShowMoreGame();
  EXPECT_TRUE(OpenedUrls().empty());
  EXPECT_TRUE(Shown(handler->moreGameContent[0]) && Shown(handler->moreGameContent[1]));
  EXPECT_TRUE(PageOpen());
}

TEST_F(AdsDisplayHandler, NewsPanelShowsTheEmptyVariantWithoutABigAd) {
  handler->ShowNewsAds();
  EXPECT_TRUE(Shown(handler->newsAdsAvailable));
  g_promo.bigReady = false;
  // The panel is shown again without a close in between, so the call itself has to hide the
  // variant left from before.
  handler->ShowNewsAds();
  EXPECT_FALSE(Shown(handler->newsAdsAvailable));
  EXPECT_TRUE(Shown(handler->newsAdsUnAvailable));
  handler->OnCloseNewsAds();
  EXPECT_FALSE(Shown(handler->newsAdsUnAvailable));
  EXPECT_FALSE(PageOpen());
}

// The credit page is laid over the exit page, which must stay active beneath it.
TEST_F(AdsDisplayHandler, FreeCreditOpensOverTheExitPage) {
  handler->ShowExitPage();
  handler->ShowFreeCredit();
  EXPECT_TRUE(Shown(handler->exitPage));
  EXPECT_TRUE(Shown(handler->freeCreditPage));
  EXPECT_TRUE(PageOpen());
}

// The second exit page keeps its own active state even though the page as a whole no longer counts
// as open.
TEST_F(AdsDisplayHandler, HideAllLeavesTheSecondExitPageAndStopsTheSmallAd) {
  handler->ShowExitPage2();
  handler->freeCreditPage->SetActive(true);
  handler->HideAll();
  EXPECT_TRUE(Shown(handler->exitpage2));
  EXPECT_FALSE(Shown(handler->freeCreditPage));
  EXPECT_FALSE(PageOpen());
  EXPECT_EQ(g_promo.deTweens, 1);
}

TEST_F(AdsDisplayHandler, InfoOverlayToggles) {
  handler->OnShowInfoExitPage();
  EXPECT_TRUE(Shown(handler->exitPageInfoContent[0]) && Shown(handler->exitPageInfoContent[1]));
  handler->exitPageInfoContent[1]->SetActive(false);  // the first object decides
  // With the first object on and the second off, both must end up off. If each flipped its own
  // state, the second would come on.
  handler->OnShowInfoExitPage();
  EXPECT_FALSE(Shown(handler->exitPageInfoContent[0]) || Shown(handler->exitPageInfoContent[1]));
}

TEST_F(AdsDisplayHandler, SmallAdPictureMovesOnlyForFailAndCom) {
  const std::pair<const char*, bool> cases[] = {{"Fail", true}, {"Com", true},    {"fail", false},
                                                {"com", false}, {"Pause", false}, {"", false}};
  for (const auto& [type, moves] : cases) {
    // Set back on every round, so a move made for "Fail" or "Com" cannot pass for one in a later
    // round.
    g_promo.smallPicture->localPosition = {1, 2, 3};
    handler->ChangePositionOfCBanner(type);
    // A move sets x and y to fixed values and keeps z, so {1, 2, 3} becomes {115, -47, 3}. The
    // type is matched with its capital letter, so "fail" moves nothing.
    const Vec3 expected = moves ? Vec3{115, -47, 3} : Vec3{1, 2, 3};
    EXPECT_EQ(g_promo.smallPicture->localPosition, expected) << type;
  }
}

}  // namespace
}  // namespace sp
