// The facade's one-time rewards: sign-in, messenger shares and the channel
// subscription, judged by the focus-return check on the game clock.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "services/config/j_ads.h"
#include "tests/player_services/player_services_fixture.h"

namespace sp::testing {
namespace {

using Texts = std::vector<std::string>;

// Drives the facade's reward calls and checks what they leave in the coins, the text flags in the
// preferences, the toasts and freeCreditType. A share or subscribe call makes its reward pending;
// ReturnAfter then runs the frames and feeds the focus loss and gain that judge it, so the request
// must come first. Sign-in pays straight from its callback. Toasts and Taken both empty the same
// effect queue, so a test that needs two kinds of effect from one step has to take them together.
class FacadeRewards : public PlayerServicesTest {
 protected:
  void SetUp() override {
    PlayerServicesTest::SetUp();
    Build();
  }
};

TEST_F(FacadeRewards, SignInRewardIsPaidOnceAndRaisesTheCurrencyEventEachTime) {
  // The counter is static so that the lambda can reach it without a capture, and it is reset
  // because a static keeps its value if the test is repeated in one process.
  static int raised = 0;
  raised = 0;
  const auto count = [] { ++raised; };
  JAdsBridge::RegisterUpdateCurrency(count);
  Facade().CallBackSignInAtlas();
  Facade().CallBackSignInAtlas();
  JAdsBridge::UnregisterUpdateCurrency(count);
  EXPECT_EQ(Coins(), 250);
  EXPECT_EQ(prefs.GetText("IsSignInAtlasCreditGet"), "true");
  EXPECT_EQ(Toasts(), Texts{"Successfully Get 250 Coins for Sign In"});
  // Two callbacks raise the event twice, although the second finds the flag set and adds neither
  // coins nor a toast.
  EXPECT_EQ(raised, 2);
}

struct ShareCase {
  const char* name;
  void (JAllCalls::*share)();
  const char* flag;
  int coins;
  const char* paid;
  int JAllCalls::*counter;
};

const ShareCase kShares[] = {
    {"Group", &JAllCalls::WhatsAppGroupShareToGetCoins, "IsWhatsAppGroupCreditGet", 1000,
     "Successfully Rewarded 1000 Coins", &JAllCalls::whatsAppGCount},
    {"Normal", &JAllCalls::WhatsAppNormalShareToGetCoins, "IsWhatsAppNormalCreditGet", 200,
     "Successfully Rewarded 200 Coins", &JAllCalls::whatsAppNCount},
};

class ShareRewards : public FacadeRewards, public ::testing::WithParamInterface<ShareCase> {};

// The first return comes after 149 frames of 0.02 s, just under three seconds: it is counted, asks
// again and clears the pending type. The second comes after 0.2 s and still pays, because the
// counter already stands at 1.
TEST_P(ShareRewards, FirstQuickReturnAsksAgainAndTheSecondPays) {
  const ShareCase& c = GetParam();
  (Facade().*c.share)();
  EXPECT_EQ(Taken("share").size(), 1u) << "the share sheet opened";
  ReturnAfter(149);  // 2.98 s away
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(prefs.GetText(c.flag), "");
  EXPECT_EQ(Toasts(), Texts{"Must Share With Group, Try Again"});
  EXPECT_EQ(Facade().*c.counter, 1);
  EXPECT_EQ(Facade().freeCreditType, "");

  (Facade().*c.share)();
  ReturnAfter(10);
  EXPECT_EQ(Coins(), c.coins);
  EXPECT_EQ(prefs.GetText(c.flag), "true");
  EXPECT_EQ(Toasts(), Texts{c.paid});
  EXPECT_EQ(Facade().*c.counter, 2);
}

// 150 frames make 3.00 s, so the limit itself is long enough. ReturnAfter loses the focus only in
// its last frame, which shows that the time runs from the share call and not from the focus loss.
TEST_P(ShareRewards, AReturnAfterExactlyThreeSecondsPaysWithoutCounting) {
  const ShareCase& c = GetParam();
  (Facade().*c.share)();
  const double left = Facade().nativeOutTime;
  ReturnAfter(150);  // 3.00 s away
  EXPECT_EQ(Coins(), c.coins);
  EXPECT_EQ(prefs.GetText(c.flag), "true");
  EXPECT_EQ(Toasts(), Texts{c.paid});
  EXPECT_EQ(Facade().*c.counter, 0);
  EXPECT_DOUBLE_EQ(Facade().nativeOutTime, left + 3.0);
}

TEST_P(ShareRewards, AnEarnedShareDoesNotLeaveTheApp) {
  const ShareCase& c = GetParam();
  prefs.SetText(c.flag, "true");
  (Facade().*c.share)();
  // The whole queue is taken, unfiltered, so that a share sheet opened beside the toast would make
  // the count two.
  const std::vector<Effect> effects = TakeEffects();
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].kind, "toast");
  EXPECT_EQ(FieldOf(effects[0], "text"), EffectValue(std::string("Already Rewarded for sharing")));
  EXPECT_EQ(Facade().freeCreditType, "");
  ReturnAfter(200);
  EXPECT_EQ(Coins(), 0);
}

// A flag is set only by the exact text "true"; anything else reads as not set.
TEST_P(ShareRewards, AFlagHoldingAnotherTextReadsAsNotSet) {
  const ShareCase& c = GetParam();
  for (const char* text : {"True", "yes", "1", "true "}) {
    SCOPED_TRACE(text);
    prefs.SetText(c.flag, text);
    (Facade().*c.share)();
    EXPECT_EQ(Taken("share").size(), 1u);
    // No return follows the share, so the pending type is cleared by hand before the next text is
    // tried.
    Facade().freeCreditType = "";
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShareRewards, ::testing::ValuesIn(kShares),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FacadeRewards, SubscribeQuickReturnsMarkTheChannelOnTheSecondWithoutCoins) {
  Facade().OnYoutubeSubscribeClick();
  EXPECT_EQ(Facade().freeCreditType, "YouTube");
  ReturnAfter(50);
  EXPECT_EQ(Toasts(), Texts{"Must subscribe to channel, Try Again"});
  EXPECT_EQ(prefs.GetText("IsSubscribeChannel"), "");
  EXPECT_EQ(Facade().subscriptionCount, 1);

  // The second request goes through the other call, which has its own pending type. It meets the
  // count of 1 left by the first quick return, sets the flag without paying, and leaves the count
  // at 1.
  Facade().OnYoutubeSubscribeBy();
  EXPECT_EQ(Facade().freeCreditType, "YouTubeBy");
  ReturnAfter(50);
  EXPECT_EQ(Toasts(), Texts{"Must subscribe to channel, Try Again"});
  EXPECT_EQ(prefs.GetText("IsSubscribeChannel"), "true");
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Facade().subscriptionCount, 1);
}

TEST_F(FacadeRewards, APaidSubscribeIsFollowedByReturnsThatPayNothing) {
  Facade().OnYoutubeSubscribeClick();
  const std::vector<Effect> opened = Taken("open_url");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(FieldOf(opened[0], "url"), EffectValue(JAds::youTubeSubUrl()));
  ReturnAfter(200);
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(prefs.GetText("IsSubscribeChannel"), "true");
  EXPECT_EQ(Toasts(), Texts{"You just rewarded 1,000 coins for subscribing our channel"});
  EXPECT_EQ(Facade().freeCreditType, "");

  ReturnAfter(200);  // a return with nothing pending
  EXPECT_EQ(Coins(), 1000);
  EXPECT_TRUE(Toasts().empty());

  // Subscribing again and staying away long: the reward was paid once.
  Facade().OnYoutubeSubscribeClick();
  ReturnAfter(500);
  EXPECT_EQ(Coins(), 1000);
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(FacadeRewards, AFocusGainWithNothingPendingChangesNothing) {
  ReturnAfter(300);
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(TakeEffects().empty());
  EXPECT_EQ(Facade().whatsAppGCount + Facade().whatsAppNCount + Facade().subscriptionCount, 0);
}

// Lost, gained, lost, gained within one frame: the first gain consumes the
// pending share, the second finds nothing.
TEST_F(FacadeRewards, TwoFocusGainsInOneFramePayOnce) {
  Facade().WhatsAppGroupShareToGetCoins();
  Frames(200);
  FeedFocus(false);
  FeedFocus(true);
  FeedFocus(false);
  FeedFocus(true);
  Frames(1);
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(Toasts(), Texts{"Successfully Rewarded 1000 Coins"});
}

// The balance starts 100 below 2147483647, so adding 1000 would pass the limit by 900. It stops at
// the limit, and the sign-in's 250 then leave it there while the flag is still set.
TEST_F(FacadeRewards, CoinsNearTheTopOfTheRangeStopThereInsteadOfWrapping) {
  prefs.SetInt("Coins", std::numeric_limits<int32_t>::max() - 100);
  Facade().WhatsAppGroupShareToGetCoins();
  ReturnAfter(200);
  EXPECT_EQ(Coins(), std::numeric_limits<int32_t>::max());
  Facade().CallBackSignInAtlas();
  EXPECT_EQ(Coins(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(prefs.GetText("IsSignInAtlasCreditGet"), "true");
}

class RewardsWithoutNotifications : public PlayerServicesTest {
 protected:
  void SetUp() override {
    PlayerServicesTest::SetUp();
    Build(/*withNotifications=*/false);
  }
};

TEST_F(RewardsWithoutNotifications, FlagsAndCoinsChangeWithNoToasts) {
  Facade().CallBackSignInAtlas();
  Facade().WhatsAppNormalShareToGetCoins();
  ReturnAfter(200);
  Facade().OnYoutubeSubscribeClick();
  ReturnAfter(200);
  // Sign-in pays at once and both returns come after 4 s, so all three rewards are paid in full:
  // 1450 coins.
  EXPECT_EQ(Coins(), 250 + 200 + 1000);
  for (const char* flag :
       {"IsSignInAtlasCreditGet", "IsWhatsAppNormalCreditGet", "IsSubscribeChannel"})
    EXPECT_EQ(prefs.GetText(flag), "true") << flag;
  EXPECT_TRUE(Toasts().empty());
}

}  // namespace
}  // namespace sp::testing
