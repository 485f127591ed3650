// Candy: the jar's stock and its text, giving candy to customers, buying five
// more with money made, and the jar hidden where the level forbids candy.
#include <gtest/gtest.h>

#include "kitchen/candy_controller.h"
#include "kitchen/customer_controller.h"
#include "kitchen/main_game_controller.h"
#include "tests/kitchen/kitchen_session.h"

namespace sp::testing {
namespace {

// A screen point far from the customers, the jar and its button.
const char* const kAwayFromEveryone = "move 748 612\nframes 1\n";

class CandyTest : public KitchenTest {
 protected:
  void SetUp() override { LoadKitchen(); }

  ObjectRef Jar() { return Named("CandyJar"); }
  std::string CountText() { return Named("CandyCount")->label->text; }
  // Seats one customer and keeps every other seat empty.
  ObjectRef OnlyCustomer() {
    // Clearing the seat flags marks each seat as taken, so the controller sends in nobody new
    // during the test. The vector keeps its size because seats and flags go by the same index.
    ObjectRef customer = SeatedCustomer();
    auto* controller = FindComponent<MainGameController>();
    controller->availableSeatForCustomers.assign(controller->availableSeatForCustomers.size(),
                                                 false);
    for (ObjectRef other : FindAllWithTag("customer"))
      if (other != customer) Destroy(other);
    return customer;
  }
  // The object must carry a CustomerController, since the pointer is dereferenced unchecked, and
  // the reference must not be used after the customer is destroyed.
  static CustomerController& Of(ObjectRef customer) {
    return *customer->GetComponent<CustomerController>();
  }
};

TEST_F(CandyTest, GivingTwoCandiesTakesTheCountFromFiveToThreeAndMissesUseNone) {
  EXPECT_EQ(CountText(), "x5");
  ObjectRef customer = OnlyCustomer();
  // Both candies land on the same customer, and each costs one: 5, 4, 3.
  Run(Drag(Jar(), customer) + "step 0.3\n" + Drag(Jar(), customer) + "frames 1\n");
  EXPECT_EQ(CountText(), "x3");
  EXPECT_EQ(CandyController::availableCandy, 3);

  // This candy is taken from the jar but released over nobody. The count staying at 3 shows that
  // stock is used up on delivery, not on pick-up.
  Run("step 0.3\n" + Press(Jar()) + kAwayFromEveryone + Release() + "frames 1\n");
  EXPECT_EQ(CountText(), "x3");
  EXPECT_FALSE(FindWithTag("deliveryCandy")) << "removed, given or not";
  EXPECT_FALSE(CandyController::canDeliverCandy);
}

TEST_F(CandyTest, ACandyRestoresTheFullBarAndTheWaitingLookAtOnce) {
  ObjectRef customer = OnlyCustomer();
  CustomerController& c = Of(customer);
  // One below half is where the look changes: with a patience of 30 this sets 14, and the next
  // frame moves the mood to 1.
  Run("set #" + std::to_string(customer->id()) + " CustomerController.currentCustomerPatience " +
      std::to_string(c.customerPatience / 2 - 1) + "\nframes 1\n");
  ASSERT_EQ(c.moodIndex, 1);

  Run(Drag(Jar(), customer) + "frames 1\n");
  // Patience drains again right after the refill, so the tolerance leaves room for two frames of
  // 0.02 seconds.
  EXPECT_NEAR(c.currentCustomerPatience, c.customerPatience, 0.05);
  EXPECT_NEAR(c.patienceBarFG->localScale.x, 1, 0.01);
  EXPECT_EQ(c.moodIndex, 0);
}

struct BuyCase {
  int made;
  int stockAfter;
  int madeAfter;
};

class CandyBuying : public CandyTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(CandyBuying, TheBuyButtonTradesOneHundredMadeForFiveCandies) {
  // Both values are class-level, so they are set by class name without an object id. The frames
  // let the button appear before it is looked at and tapped.
  Run("set CandyController.availableCandy 0\nset MainGameController.totalMoneyMade " +
      std::to_string(GetParam().made) + "\nframes 2\n");
  ObjectRef button = Named("BuyMoreCandy");
  ASSERT_TRUE(button->ActiveInHierarchy()) << "shown when the jar is empty";
  EXPECT_EQ(Jar()->look->color.a, 0.5f);
  Run(Press(Jar()) + Release());
  EXPECT_FALSE(FindWithTag("deliveryCandy")) << "an empty jar gives nothing";

  Run("tap BuyMoreCandy\n");
  EXPECT_EQ(CandyController::availableCandy, GetParam().stockAfter);
  EXPECT_EQ(MainGameController::totalMoneyMade, GetParam().madeAfter);
  // Each case starts with an empty jar, so any stock afterwards means that the purchase went
  // through.
  const bool bought = GetParam().stockAfter > 0;
  ObjectRef label = FloatingText("-$100");
  EXPECT_EQ(bool(label), bought);
  if (label) {
    EXPECT_FLOAT_EQ(label->Position().x, Jar()->Position().x + 3);
  }
  Run("frames 2\n");
  // A purchase hides the button and makes the jar opaque again; a refused one leaves the button
  // shown and the jar half transparent.
  EXPECT_EQ(button->ActiveInHierarchy(), !bought);
  EXPECT_EQ(Jar()->look->color.a, bought ? 1 : 0.5f);
}

// 150 leaves 50, exactly 100 is still enough and leaves 0, and 99 is one short, so neither money
// nor stock changes.
INSTANTIATE_TEST_SUITE_P(Money, CandyBuying,
                         ::testing::Values(BuyCase{150, 5, 50}, BuyCase{100, 5, 0},
                                           BuyCase{99, 0, 99}),
                         [](const auto& info) { return "Made" + std::to_string(info.param.made); });

// The customer in reach goes while the candy is carried: the candy ends
// quietly and uses up no stock.
TEST_F(CandyTest, ACustomerGoneWhileTheCandyIsCarried) {
  ObjectRef customer = OnlyCustomer();
  Run(Press(Jar()) + MoveTo(customer));
  ObjectRef candy = FindWithTag("deliveryCandy");
  ASSERT_TRUE(candy);
  // The customer has to be in reach before it is destroyed, or the test would only repeat a
  // release over nobody.
  ASSERT_TRUE(Of(customer).isCloseEnoughToCandy);
  Destroy(customer);
  Run("frames 1\n" + Release());
  // The reference was valid above, so testing false now means that the candy object itself is
  // gone.
  EXPECT_FALSE(candy);
  EXPECT_EQ(CandyController::availableCandy, 5);
  EXPECT_FALSE(CandyController::canDeliverCandy);
}

class CandyJarShown : public KitchenTest, public ::testing::WithParamInterface<bool> {};

// Free play allows candy; career level 1 does not.
TEST_P(CandyJarShown, TheJarIsHiddenWhereTheLevelForbidsCandy) {
  const bool career = GetParam();
  if (career)
    StartCareerLevel(1);
  else
    LoadKitchen();
  Run("frames 1\n");
  // The jar is looked up by name even when hidden, which lets both modes run the same steps.
  ObjectRef jar = Named("CandyJar");
  EXPECT_EQ(jar->ActiveInHierarchy(), !career);
  EXPECT_EQ(Named("CandyCount")->ActiveInHierarchy(), !career);

  ObjectRef customer = SeatedCustomer();
  // The same gesture is made in both modes. On the hidden jar it must produce no candy, and so the
  // customer never counts as near one.
  Run(Press(jar) + MoveTo(customer));
  EXPECT_EQ(bool(FindWithTag("deliveryCandy")), !career);
  EXPECT_EQ(customer->GetComponent<CustomerController>()->isCloseEnoughToCandy, !career);
  Run(Release());
}

INSTANTIATE_TEST_SUITE_P(Modes, CandyJarShown, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "CareerLevel1" : "FreePlay"; });

}  // namespace
}  // namespace sp::testing
