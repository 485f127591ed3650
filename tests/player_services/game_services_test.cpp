// JGameServices and JFacebook over the stand-in account and share sheet:
// sign-in answers, reports only while signed in, achievement numbers, the
// share text and its fallback without the picture.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "services/config/j_ads.h"
#include "services/progress_reports.h"
#include "tests/player_services/player_services_fixture.h"

namespace sp::testing {
namespace {

// Runs sign-in, score reports, achievements and sharing through the facade and checks both the
// effects and the simulated account. SignIn takes a test through the configuring second, the
// dialog and its answer; reports made before that are dropped. TakeEffects then discards what
// signing in left behind, so that Taken sees just the reports under test. Build has to run first,
// since Services and Account dereference instances that exist only after it.
class GameServicesTest : public PlayerServicesTest {
 protected:
  void SetUp() override {
    PlayerServicesTest::SetUp();
    Build();
  }
  static JGameServices& Services() { return *JGameServices::instance.get(); }
  static GameServicesSimulator& Account() { return *GameServicesSimulator::Installed(); }
  // Configures, waits out the second before the dialog and answers it.
  void SignIn(GameServicesSimulator::Answer answer) {
    Facade().SignInAtlas();
    // 51 frames of 0.02 s are 1.02 s, one frame past the delay before the first dialog.
    Frames(51);
    // A failed assertion leaves this helper but not the calling test, which goes on with no answer
    // given.
    ASSERT_TRUE(Account().DialogOpen());
    Account().AnswerDialog(answer);
    Frames(1);
  }
};

TEST_F(GameServicesTest, TheFirstSignInOnlyConfiguresAndTheDialogOpensASecondLater) {
  Facade().SignInAtlas();
  EXPECT_TRUE(Services().isInitialize);
  Frames(49);  // 0.98 s
  EXPECT_FALSE(Account().DialogOpen());
  EXPECT_TRUE(Taken("sign_in_dialog").empty());
  Frames(1);
  EXPECT_TRUE(Account().DialogOpen());
  EXPECT_EQ(Taken("sign_in_dialog").size(), 1u);
}

TEST_F(GameServicesTest, OnlyASuccessfulSignInPaysAndASecondPaysNothingMore) {
  struct Case {
    GameServicesSimulator::Answer answer;
    int coins;
    bool connected;
  };
  // The cases share one account and run in order: the cancel and the failure leave it signed out,
  // the first Ok pays 250, and the second finds it connected and takes the branch without a
  // dialog, so the balance stays at 250.
  for (const Case& c : {Case{GameServicesSimulator::Answer::Cancel, 0, false},
                        Case{GameServicesSimulator::Answer::Fail, 0, false},
                        Case{GameServicesSimulator::Answer::Ok, 250, true},
                        Case{GameServicesSimulator::Answer::Ok, 250, true}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    if (Facade().IsConnectedWithAtlas()) {
      Facade().SignInAtlas();  // already signed in: answered without a dialog
      Frames(1);
      EXPECT_FALSE(Account().DialogOpen());
    } else {
      SignIn(c.answer);
    }
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(Facade().IsConnectedWithAtlas(), c.connected);
  }
  EXPECT_EQ(prefs.GetText("IsSignInAtlasCreditGet"), "true");
}

TEST_F(GameServicesTest, ReportsAreDroppedUntilSignedIn) {
  Facade().SubmitScore(700);
  Facade().UnlockAchivments(0);
  EXPECT_TRUE(Taken("leaderboard").empty());
  SignIn(GameServicesSimulator::Answer::Ok);
  TakeEffects();
  Facade().SubmitScore(700);
  const std::vector<Effect> reports = Taken("leaderboard");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(FieldOf(reports[0], "id"), EffectValue(JAds::atlasLeaderBoardAndroidID()));
  EXPECT_EQ(FieldOf(reports[0], "score"), EffectValue(int64_t{700}));
}

TEST_F(GameServicesTest, AchievementNumbersOutsideTheFiveIdsAreIgnored) {
  SignIn(GameServicesSimulator::Answer::Ok);
  TakeEffects();
  // Valid numbers run from 0 to 4 and index the id list directly, so the values just outside both
  // ends and the smallest int are tried.
  for (int n : {-1, 5, std::numeric_limits<int>::min()}) Facade().UnlockAchivments(n);
  EXPECT_TRUE(Taken("achievement").empty());
  for (int n : {0, 4}) {
    Facade().UnlockAchivments(n);
    const std::vector<Effect> reports = Taken("achievement");
    ASSERT_EQ(reports.size(), 1u) << n;
    EXPECT_EQ(FieldOf(reports[0], "id"),
              EffectValue(JAds::atlasAchievementIDs()[static_cast<size_t>(n)]));
    EXPECT_EQ(FieldOf(reports[0], "progress"), EffectValue(100.0));
  }
}

// careerPrize is set once to 300 and each win raises the posted total by it, so five wins post 300
// up to 1500. The five levels unlock four ids between them; ids[1] is left to UpgradeBought.
TEST_F(GameServicesTest, CareerWinsPostThePrizeTotalAndUnlockTheMilestones) {
  SignIn(GameServicesSimulator::Answer::Ok);
  TakeEffects();
  prefs.SetInt("careerPrize", 300);
  std::vector<int64_t> scores;
  for (int level : {1, 8, 9, 16, 24}) {
    prefs.SetInt("careerLevelID", level);
    ProgressReports::CareerWon();
    // Taken discards the other effects of the same win, so the unlocks are read from the account
    // afterwards.
    for (const Effect& e : Taken("leaderboard"))
      scores.push_back(std::get<int64_t>(FieldOf(e, "score")));
  }
  EXPECT_EQ(scores, (std::vector<int64_t>{300, 600, 900, 1200, 1500}));
  EXPECT_EQ(Account().BestScore(), 1500);
  const auto& ids = JAds::atlasAchievementIDs();
  EXPECT_EQ(Account().Unlocked(), (std::vector<std::string>{ids[0], ids[2], ids[3], ids[4]}));
  ProgressReports::UpgradeBought();
  EXPECT_EQ(Account().Unlocked().back(), ids[1]);
}

TEST_F(GameServicesTest, TheShareTextStartsWithTheStorePageAndNoSpaceBeforeTheBreak) {
  Facade().Share();
  const std::vector<Effect> shares = Taken("share");
  ASSERT_EQ(shares.size(), 1u);
  const std::string text = std::get<std::string>(FieldOf(shares[0], "text"));
  const std::string firstLine = text.substr(0, text.find('\n'));
  EXPECT_EQ(firstLine, "https://apps.sandpiper.example/store/apps/details?id=" + PackageId());
  EXPECT_EQ(text.substr(firstLine.size()),
            "\nTry this awesome game,  I am Enjoying a lot playing this game with friends ");
  EXPECT_EQ(FieldOf(shares[0], "caption"), EffectValue(std::string("Sandpiper Bistro")));
  EXPECT_EQ(FieldOf(shares[0], "picture"), EffectValue(std::string("icon")));
}

TEST_F(GameServicesTest, AShareWhosePictureFailsIsOfferedAgainWithoutIt) {
  // The switch is static and would outlast the test; the fixture's TearDown sets it back to true.
  NativeBridge::canAttachPictures = false;
  Facade().OnWhatsAppShare();
  const std::vector<Effect> shares = Taken("share");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(FieldOf(shares[0], "picture"), EffectValue(std::string("")));
  EXPECT_EQ(FieldOf(shares[0], "text"), EffectValue(JFacebook::ShareMessage()));
}

}  // namespace
}  // namespace sp::testing
