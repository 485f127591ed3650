// Customers arriving, walking to their seats, showing their orders, losing
// patience and leaving on their own.
#include <gtest/gtest.h>

#include <regex>

#include "tests/kitchen/kitchen_session.h"

namespace sp::testing {
namespace {

// The result refers into the dump passed in, so that dump must be kept in a variable for as long
// as the result is used. GameController must be present, as the lookup is not checked.
const json& Controller(const json& dump) {
  return (*FindObject(dump, "GameController"))["components"]["MainGameController"];
}

TEST(CustomerArrival, FirstAfterTwoSecondsThenOneEveryElevenToAFreeSeat) {
  KitchenSession k;
  // At exactly two seconds nobody is there yet; the first customer shows up within the next three
  // frames.
  EXPECT_TRUE(Tagged(k.Dump("step 2\n"), "customer").empty());
  const json d = k.Dump("frames 3\n");
  const std::vector<json> customers = Tagged(d, "customer");
  ASSERT_EQ(customers.size(), 1u);
  const json& c = Customer(customers[0]);

  // The number in the name has three or four digits and no leading zero, so it lies between 100
  // and 9999.
  EXPECT_TRUE(std::regex_match(customers[0]["name"].get<std::string>(),
                               std::regex("Customer_[1-9][0-9]{2,3}")));
  EXPECT_EQ(c["customerName"], customers[0]["name"]);
  EXPECT_EQ(c["startingPosition"], json({-11, 0.8, 0.2}));
  const int seat = c["mySeat"];
  // The dump gives each seat position a key of its own with the index in it, such as
  // seatPositions[2], while the seat flags are one array.
  EXPECT_EQ(c["destination"], Controller(d)["seatPositions[" + std::to_string(seat) + "]"]);
  EXPECT_EQ(Controller(d)["availableSeatForCustomers"][seat], 0);
  EXPECT_FALSE(c["isOnSeat"]);
  // Patience is still exactly 30 a few frames after creation, so walking to the seat costs none.
  EXPECT_EQ(c["currentCustomerPatience"], 30);
  EXPECT_FALSE(ChildNamed(d, IdOf(customers[0]), "bubble")["active"]);
  EXPECT_FALSE(ChildNamed(d, IdOf(customers[0]), "patienceBarBG")["active"]);

  const double created = c["creationTime"];
  // Times count from the customer's creation, not from the start of the test. If it was created at
  // 2.02 and the clock reads 2.06, stepTo(10.9) steps 10.86 seconds.
  const auto stepTo = [&](double t) {
    const double now = k.Dump()["time"];
    return "step " + std::to_string(created + t - now) + "\n";
  };
  // The checks at 10.9 and 11.1 seconds close in on the eleven-second interval from both sides.
  EXPECT_EQ(Tagged(k.Dump(stepTo(10.9)), "customer").size(), 1u);
  const std::vector<json> two = Tagged(k.Dump(stepTo(11.1)), "customer");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NE(Customer(two[1])["mySeat"], seat);
}

TEST(CustomerArrival, NobodyComesWhileEverySeatIsTakenAndTheNextOnTheFrameOneFrees) {
  KitchenSession k;
  json d = k.Dump("step 2.1\n");
  const std::string controller = IdOf(d, "GameController");
  const int taken = Customer(Tagged(d, "customer").at(0))["mySeat"];
  k.Run("set " + controller + " MainGameController.availableSeatForCustomers 0,0,0,0,0,0\n");
  // Fifteen seconds is longer than the interval, so a second customer is due and only the lack of
  // a seat holds it back.
  d = k.Dump("step 15\n");
  EXPECT_EQ(Tagged(d, "customer").size(), 1u);
  EXPECT_EQ(Controller(d)["freeSeatIndex"], json::array());

  // The freed seat must not be the one where the first customer sits, so seat 2 stands in when 4
  // is taken.
  const int freed = taken == 4 ? 2 : 4;
  std::string seats = "0,0,0,0,0,0";
  // Each flag and its comma take two characters, so the flag of seat 4 is at index 8 and the text
  // becomes 0,0,0,0,1,0.
  seats[2 * freed] = '1';
  d = k.Dump("set " + controller + " MainGameController.availableSeatForCustomers " + seats +
             "\nframes 1\n");
  const std::vector<json> customers = Tagged(d, "customer");
  ASSERT_EQ(customers.size(), 2u);
  EXPECT_EQ(Customer(customers[1])["mySeat"], freed);
}

TEST(CustomerWait, SeatedCustomerShowsItsOrderDrainsPatienceTurnsImpatientAndTimesOut) {
  KitchenSession k;
  json d = k.Dump("step 2.1\n");
  // Only the id is kept, because each dump is a snapshot and the customer has to be looked up
  // again in every new one.
  const std::string c = IdOf(Tagged(d, "customer").at(0));
  const double seatX = Customer(ById(d, c))["destination"][0];
  // Walks at 3 units a second from x -11, at most 6 s to the far seat.
  int frames = 0;
  while (!Customer(ById(d, c))["isOnSeat"].get<bool>() && frames++ < 400) d = k.Dump("frames 1\n");
  const double x = ById(d, c)["pos"][0];
  EXPECT_GE(x, seatX);
  EXPECT_LT(x, seatX + 3 * 0.02 + 1e-4);  // stops where it crossed, not snapped

  const json bubble = ChildNamed(d, c, "bubble");
  EXPECT_TRUE(bubble["active"]);
  EXPECT_TRUE(ChildNamed(d, c, "patienceBarBG")["active"]);
  const json order = ChildNamed(d, IdOf(bubble), "customerNeeds");
  ASSERT_FALSE(order.is_null());
  const json& recipe = order["components"]["ProductManager"]["ingredientsIDs"];
  EXPECT_EQ(Customer(ById(d, c))["productIngredientsIDs"], recipe);
  EXPECT_EQ(Customer(ById(d, c))["productIngredients"], recipe.size());
  // There is one icon per ingredient, numbered from 0 in recipe order.
  for (size_t i = 0; i < recipe.size(); ++i) {
    const json icon = ChildNamed(d, IdOf(bubble), "helperIngredient #" + std::to_string(i));
    ASSERT_FALSE(icon.is_null()) << i;
    EXPECT_EQ(icon["tag"], "ingIcon");
    EXPECT_TRUE(icon["active"]);
  }

  // Ten seconds on: a third of the patience and of the bar are gone.
  d = k.Dump("step 10\n");
  EXPECT_NEAR(Customer(ById(d, c))["currentCustomerPatience"].get<double>(), 20, 0.03);
  const json bg = ChildNamed(d, c, "patienceBarBG");
  const json fg = ChildNamed(d, IdOf(bg), "patienceBarFG");
  EXPECT_NEAR(fg["scale"][0].get<double>(), 2.0 / 3, 1e-3);
  // Moved left by 0.035 a second, in the bar's 0.7-wide frame.
  EXPECT_NEAR(fg["pos"][0].get<double>() - bg["pos"][0].get<double>(), -0.35 * 0.7, 1e-3);
  // After ten seconds 20 of 30 is left and the mood holds; 5.1 seconds later 14.9 is below half
  // and the mood turns to 1.
  EXPECT_EQ(Customer(ById(d, c))["moodIndex"], 0);
  EXPECT_EQ(Customer(ById(k.Dump("step 5.1\n"), c))["moodIndex"], 1);

  // In all 30.1 seconds have now passed in the seat, just over the full patience.
  d = k.Dump("step 15\n");
  EXPECT_TRUE(Customer(ById(d, c))["isLeaving"]);
  EXPECT_LE(Customer(ById(d, c))["currentCustomerPatience"].get<double>(), 0);
  EXPECT_FALSE(ChildNamed(d, IdOf(ChildNamed(d, c, "patienceBarBG")), "patienceBarFG")["active"]);
  EXPECT_EQ(d["statics"]["MainGameController"]["totalMoneyMade"], 0);
  // Running out of patience costs no life, unlike a wrong burger, which lowers this count to 2.
  EXPECT_EQ(Controller(d)["inCorrectOrderCount"], 3);
  // Seven seconds at 3 units a second covers 21 units, enough to walk out from any seat.
  EXPECT_TRUE(ById(k.Dump("step 7\n"), c).is_null());
}

}  // namespace
}  // namespace sp::testing
