// The autoplayer's glance agrees with the game's own state: orders, patience,
// plate, grill, coffee maker, candy jar and labels, read from names, pictures
// and positions only.
#include "tools/autoplayer/kitchen_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kitchen/candy_controller.h"
#include "kitchen/customer_controller.h"
#include "kitchen/main_game_controller.h"
#include "tests/common/driver_session.h"

namespace sp {
namespace {

// Builds driver lines for one drag between two named objects. The frames between press, move and
// release let the game see each of them as a separate state.
std::string Drag(const char* from, const char* to) {
  return std::string("down ") + from + "\nframes 1\nmove " + to + "\nframes 2\nup\nframes 1\n";
}

TEST(KitchenView, ReadsWhatTheGameHolds) {
  // The seed fixes the random choices of the run, and the test depends on them: at least two
  // customers must be seated by the time it looks.
  testing::DriverSession session(nullptr, 5);
  session.Run(
      "pref set gameMode text CAREER\npref set careerAvailableTime int 300\n"
      "pref set careerGoalBallance int 5000\npref set canUseCandy int 1\n"
      "pref set availableProducts int 3\npref set careerProduct_0 int 3\n"
      "pref set careerProduct_1 int 6\npref set careerProduct_2 int 8\nload Game-qz\nstep 26\n" +
      Drag("BunBottomDispenser", "ServerPlate") + Drag("PattyDispenser", "Grill") +
      Drag("CoffeeDispenser", "CoffeeMaker") + "step 1\n");
  KitchenView view;
  const KitchenSight s = view.Look();

  ASSERT_TRUE(s.kitchen);
  // The game's own seated customers, in the order of the tag search. They are compared with the
  // glance index by index, so the view has to list them in that same order and leave out those
  // still walking.
  std::vector<const CustomerController*> seated;
  for (ObjectRef o : FindAllWithTag("customer"))
    if (auto* c = o->GetComponent<CustomerController>(); c->isOnSeat) seated.push_back(c);
  ASSERT_EQ(s.customers.size(), seated.size());
  ASSERT_GE(seated.size(), 2u);
  for (size_t i = 0; i < seated.size(); ++i) {
    EXPECT_EQ(s.customers[i].burger, seated[i]->productIngredientsIDs);
    EXPECT_EQ(s.customers[i].drink, seated[i]->customerSideReq);
    // The glance holds patience as a share of the full amount, not in seconds, so the game's value
    // is divided first; 0.01 allows for reading it off a picture.
    EXPECT_NEAR(s.customers[i].patience,
                seated[i]->currentCustomerPatience / seated[i]->customerPatience, 0.01);
    EXPECT_EQ(s.customers[i].at, seated[i]->gameObject().Position());
  }
  EXPECT_EQ(s.plate, MainGameController::deliveryQueueItemsContent);
  // Checked against a fixed value as well, since two empty plates would also agree with each
  // other.
  EXPECT_EQ(s.plate, std::vector<int>{1});
  EXPECT_EQ(s.grill, GrillSight::Cooking);
  EXPECT_EQ(s.machine, MachineSight::Brewing);
  EXPECT_TRUE(s.candyJar);
  EXPECT_EQ(s.candies, CandyController::availableCandy);
  EXPECT_FALSE(s.buyButton);
  EXPECT_EQ(s.money, MainGameController::totalMoneyMade);
  EXPECT_EQ(s.goal, 5000);
  EXPECT_EQ(s.lives, 3);
  const auto* controller = FindComponent<MainGameController>();
  // The game keeps the clock in two parts and the glance in seconds: 4 minutes and 30 seconds
  // would read 270.
  EXPECT_EQ(s.clock, controller->minutes * 60 + controller->seconds);
  EXPECT_LT(s.clock, 300);
  EXPECT_EQ(s.panel, PanelSight::None);

  // The patty has now had about 1 + 4 = 5 s: past the 3 s it needs to cook, but short of 3 + 5 = 8
  // s, when it burns. The next 6 s bring it to about 11 s.
  session.Run("step 4\n");
  const KitchenSight later = view.Look();
  EXPECT_EQ(later.grill, GrillSight::Cooked) << "3 s on the grill";
  EXPECT_EQ(later.machine, MachineSight::Ready) << "5 s in the machine";
  session.Run("step 6\n");
  EXPECT_EQ(view.Look().grill, GrillSight::Burned) << "5 s more, untouched";
}

TEST(KitchenView, SeesTheEndOfTheGame) {
  testing::DriverSession session;
  // Three seconds are far too few to earn 5000, so the time runs out with the goal unmet and the
  // offer to continue appears.
  session.Run(
      "pref set gameMode text CAREER\npref set careerAvailableTime int 3\n"
      "pref set careerGoalBallance int 5000\npref set canUseCandy int 0\nload Game-qz\nstep 3\n");
  KitchenView view;
  KitchenSight s = view.Look();
  EXPECT_EQ(s.panel, PanelSight::ContinueOffer);
  EXPECT_FALSE(s.candyJar);
  // Declining the offer is what leads on to the failed panel, so the two panels are seen one after
  // the other.
  session.Run("tap CloseBtnCon\nstep 1\n");
  s = view.Look();
  EXPECT_EQ(s.panel, PanelSight::Failed);
}

}  // namespace
}  // namespace sp
