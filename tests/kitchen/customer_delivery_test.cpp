// Carrying the plate to customers: who takes it, what they make of the stack,
// and what walking-out customers still accept.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/kitchen/kitchen_session.h"

namespace sp::testing {
namespace {

// These ids pick the dispenser, and they are the same numbers that orders such as 1,3,6 list from
// the bottom up.
constexpr int kBunBottom = 1, kCheese = 3, kBunTop = 6;

// Class-level values are under statics in the dump; the controller's per-object fields, such as
// inCorrectOrderCount, are read from the GameController object instead. The result refers into the
// dump, which must outlive it.
const json& Game(const json& dump) {
  return dump["statics"]["MainGameController"];
}

// Makes one complete drag per id, so the order of the list is the order of the stack: 1, 3, 6 puts
// the bottom bun down first. The dump is only used to find the dispensers and the plate, so one
// taken at the start serves the whole test.
std::string Stack(const json& start, const std::vector<int>& ids) {
  std::string script;
  for (int id : ids) script += Drag(Dispenser(start, id), IdOf(start, "ServerPlate"));
  return script;
}

// Keeps the pointer on a moving target for `frames` frames, then lets go.
std::string CarryPlateFollowing(const std::string& plate, const std::string& target, int frames) {
  // The target's position is looked up again on each move line, so the plate keeps up with a
  // customer who walks on between frames.
  std::string script = "down " + plate + "\nframes 1\n";
  for (int i = 0; i < frames; ++i) script += "move " + target + "\nframes 1\n";
  return script + "up\nframes 1\n";
}

TEST(Delivery, CorrectBurgerWithoutDrinkPaysAndTheCustomerWalksOut) {
  KitchenSession k;
  const json start = k.Dump();
  // The order is fixed here so that the stack below can match it piece by piece.
  const std::string c = FirstCustomerSeated(k, "1,3,6");
  k.Run(Stack(start, {kBunBottom, kCheese, kBunTop}) + DragTo(IdOf(start, "ServerPlate"), c));
  const json d = k.Dump();

  // The log counts positions from 0 and gives the piece at each, so these lines also prove the
  // stacking order.
  for (const char* line : {"Delivery Items ID 0 = 1", "Delivery Items ID 1 = 3",
                           "Delivery Items ID 2 = 6", "Order is correct."})
    EXPECT_TRUE(LogHas(d, line)) << line;
  const std::vector<int> paid = Payments(d);
  ASSERT_EQ(paid.size(), 1u);
  const json customer = ById(d, c);
  // Price 100 plus the patience left counted from creation, whole.
  const double waited = d["time"].get<double>() - Customer(customer)["creationTime"].get<double>();
  // Half a unit allows for rounding to whole money and 0.02 for one frame between payment and
  // dump. Served after 9.3 seconds, the sum is 120.7 and the pay 121, which is 0.3 off.
  EXPECT_LE(std::abs(paid[0] - (100 + 30 - waited)), 0.5 + 0.02);
  EXPECT_EQ(Game(d)["totalMoneyMade"], paid[0]);
  EXPECT_EQ(Customer(customer)["moodIndex"], 2);
  EXPECT_TRUE(Customer(customer)["isLeaving"]);
  // The plate must be emptied in all three places: the count, the list of ids and the piece
  // objects themselves.
  EXPECT_EQ(Game(d)["deliveryQueueItems"], 0);
  EXPECT_EQ(Game(d)["deliveryQueueItemsContent"], json::array());
  EXPECT_TRUE(Tagged(d, "deliveryQueueItem").empty());

  // The pointer is null when no such object exists, so it is asserted before the label is read.
  const json* label = FindObject(d, "money3dText");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ((*label)["components"]["TextMeshController"]["myText"], "$" + std::to_string(paid[0]));
  EXPECT_NEAR((*label)["pos"][0].get<double>(), customer["pos"][0].get<double>(), 1e-3);
  EXPECT_NEAR((*label)["pos"][2].get<double>(), customer["pos"][2].get<double>() - 0.8, 1e-3);

  // Out past x 10 it is gone; its seat, the only free one, goes to the next.
  const int seat = Customer(customer)["mySeat"];
  const std::vector<json> later = Tagged(k.Dump("step 8\n"), "customer");
  ASSERT_EQ(later.size(), 1u);
  // One customer is present as before, so only the new id proves that the first has left and
  // another has come.
  EXPECT_NE(IdOf(later[0]), c);
  EXPECT_EQ(Customer(later[0])["mySeat"], seat);
}

// The pieces are listed from the bottom up, and the text becomes part of the test's name.
struct WrongStack {
  const char* what;
  std::vector<int> pieces;
};

class WrongBurger : public ::testing::TestWithParam<WrongStack> {};

TEST_P(WrongBurger, CostsALifeAndSendsTheCustomerAwayUnpaid) {
  KitchenSession k;
  const json start = k.Dump();
  const std::string c = FirstCustomerSeated(k, "1,3,6");
  k.Run(Stack(start, GetParam().pieces) + DragTo(IdOf(start, "ServerPlate"), c));
  const json d = k.Dump("frames 1\n");

  EXPECT_TRUE(LogHas(d, "Order is not correct."));
  // The same drop from 3 to 2 is checked in the log, in the controller and in the lives display.
  EXPECT_TRUE(LogHas(d, "inCorrectOrderCount 2"));
  EXPECT_TRUE(Payments(d).empty());
  EXPECT_EQ(Game(d)["totalMoneyMade"], 0);
  EXPECT_EQ(
      (*FindObject(d, "GameController"))["components"]["MainGameController"]["inCorrectOrderCount"],
      2);
  EXPECT_EQ((*FindObject(d, "LivesText"))["label"], "2");
  // Mood 3 marks a customer who got a wrong burger; one who has paid shows mood 2.
  EXPECT_EQ(Customer(ById(d, c))["moodIndex"], 3);
  EXPECT_TRUE(Customer(ById(d, c))["isLeaving"]);
  // A refused stack is used up as well and does not stay on the plate.
  EXPECT_TRUE(Tagged(d, "deliveryQueueItem").empty());
}

// The customer ordered 1, 3, 6.
INSTANTIATE_TEST_SUITE_P(Stacks, WrongBurger,
                         ::testing::Values(WrongStack{"missing", {1, 6}},
                                           WrongStack{"extra", {1, 3, 4, 6}},
                                           WrongStack{"swapped", {1, 6, 3}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Delivery, LastListedCustomerInReachTakesThePlate) {
  KitchenSession k;
  const json start = k.Dump();
  const std::string plate = IdOf(start, "ServerPlate");
  // The first customer stops at x -7; the second, listed after it, at -6.6.
  const std::string first = IdOf(Tagged(k.Dump("step 2.1\n"), "customer").at(0));
  // The second customer comes eleven seconds after the first, so 2.1 and 11.2 seconds together are
  // just enough for it to be there but hardly on its way.
  k.Run("set " + first + " CustomerController.destination -7,0.8,0.4\nstep 11.2\n");
  const std::vector<json> both = Tagged(k.Dump(), "customer");
  ASSERT_EQ(both.size(), 2u);
  const std::string second = IdOf(both[1]);
  // From x -11 to -6.6 is 4.4 units, about 1.5 seconds at 3 units a second, so two seconds seat
  // it.
  k.Run("set " + second + " CustomerController.destination -6.6,0.8,0.4\nstep 2\n");

  // Released away from both: the stack stays on the plate.
  k.Run(Stack(start, {kCheese}) + DragTo(plate, IdOf(start, "Seat6")) + "step 0.3\n");
  json d = k.Dump();
  EXPECT_EQ(Game(d)["deliveryQueueItemsContent"], json({kCheese}));
  EXPECT_FALSE(Customer(ById(d, first))["isLeaving"]);
  EXPECT_FALSE(Customer(ById(d, second))["isLeaving"]);

  // The plate is held over the first customer without letting go, so the reach flags can be read
  // before the release.
  k.Run("down " + plate + "\nframes 1\nmove " + first + "\nframes 2\n");
  d = k.Dump();
  // Both must be in reach, or the release would have no choice to make.
  EXPECT_TRUE(Customer(ById(d, first))["isCloseEnoughToDelivery"]);
  EXPECT_TRUE(Customer(ById(d, second))["isCloseEnoughToDelivery"]);
  EXPECT_EQ(ById(d, first)["color"][0], 0.5);
  d = k.Dump("up\nframes 2\n");
  // A lone cheese is a wrong burger here, so mood 3 shows who took the plate. The first customer
  // keeps mood 0 although the pointer was right on it.
  EXPECT_EQ(Customer(ById(d, second))["moodIndex"], 3);
  EXPECT_TRUE(Customer(ById(d, second))["isLeaving"]);
  EXPECT_EQ(Customer(ById(d, first))["moodIndex"], 0);
  EXPECT_FALSE(Customer(ById(d, first))["isLeaving"]);
}

TEST(Delivery, PlateNearTheBubbleCountsAsNearTheCustomer) {
  KitchenSession k;
  const json start = k.Dump();
  const std::string c = FirstCustomerSeated(k, "1,6");
  const std::string bubble = IdOf(ChildNamed(k.Dump(), c, "bubble"));
  k.Run(Stack(start, {kBunBottom, kBunTop}) + "down " + IdOf(start, "ServerPlate") +
        "\nframes 1\nmove " + bubble + "\nframes 2\n");
  json d = k.Dump();
  // The plate is more than 1 away from the customer but less than 1 from the bubble, so only the
  // bubble can have put it in reach.
  EXPECT_GT(Customer(ById(d, c))["distanceToDelivery"].get<double>(), 1);
  EXPECT_LT(Customer(ById(d, c))["frameDistanceToDelivery"].get<double>(), 1);
  EXPECT_TRUE(Customer(ById(d, c))["isCloseEnoughToDelivery"]);
  d = k.Dump("up\nframes 1\n");
  EXPECT_TRUE(LogHas(d, "Order is correct."));
  EXPECT_EQ(Payments(d).size(), 1u);
}

TEST(Delivery, WalkingOutCustomerStillTakesBurgersAndPaysAgain) {
  KitchenSession k;
  const json start = k.Dump();
  const std::string plate = IdOf(start, "ServerPlate");
  const std::string c = FirstCustomerSeated(k, "1,6");
  // Slowed from 3 to 0.5 units a second, the customer moves only half a unit in each one-second
  // step and stays in reach for two more burgers.
  k.Run("set " + c + " CustomerController.speed 0.5\n" + Stack(start, {kBunBottom, kBunTop}) +
        DragTo(plate, c));
  json d = k.Dump();
  ASSERT_EQ(Payments(d).size(), 1u);
  const int firstPay = Payments(d)[0];
  const double seatX = ById(d, c)["pos"][0];

  // A second later it is on its way out, and a wrong burger still costs a life.
  k.Run("step 1\n" + Stack(start, {kBunBottom}) + CarryPlateFollowing(plate, c, 3));
  d = k.Dump("frames 1\n");
  EXPECT_GT(ById(d, c)["pos"][0].get<double>(), seatX);
  EXPECT_TRUE(LogHas(d, "Order is not correct."));
  EXPECT_EQ((*FindObject(d, "LivesText"))["label"], "2");
  EXPECT_EQ(Customer(ById(d, c))["moodIndex"], 3);
  // The wrong burger neither pays nor takes back what was paid before.
  EXPECT_EQ(Game(d)["totalMoneyMade"], firstPay);

  // A correct one makes it pay once more.
  k.Run("step 1\n" + Stack(start, {kBunBottom, kBunTop}) + CarryPlateFollowing(plate, c, 3));
  d = k.Dump();
  // The first payment is no longer listed by now, so the single entry is the new one and has to be
  // added to the earlier sum.
  ASSERT_EQ(Payments(d).size(), 1u);
  EXPECT_EQ(Game(d)["totalMoneyMade"], firstPay + Payments(d)[0]);
  EXPECT_TRUE(Customer(ById(d, c))["isLeaving"]);
}

struct SettleOrder {
  const char* name;
  bool burgerFirst;
};

class SettleWithDrink : public ::testing::TestWithParam<SettleOrder> {};

// Drink id 1 (side request index 0) comes ready from its dispenser.
TEST_P(SettleWithDrink, PaysOnceOnlyWhenBurgerAndDrinkHaveBothArrived) {
  KitchenSession k;
  const json start = k.Dump();
  // The last argument adds a drink to the order, so the burger alone no longer settles it.
  const std::string c = FirstCustomerSeated(k, "1,6", 0);
  const std::string burger =
      Stack(start, {kBunBottom, kBunTop}) + DragTo(IdOf(start, "ServerPlate"), c) + "step 0.3\n";
  const std::string drink = DragTo(IdOf(start, "ColaDispenser"), c);
  // Only one half of the order arrives first, which must neither pay nor send the customer away.
  k.Run(GetParam().burgerFirst ? burger : drink);
  json d = k.Dump("frames 1\n");
  EXPECT_TRUE(Payments(d).empty());
  EXPECT_FALSE(Customer(ById(d, c))["isLeaving"]);
  EXPECT_EQ(Customer(ById(d, c))["mainOrderIsFulfilled"], GetParam().burgerFirst);
  EXPECT_EQ(Customer(ById(d, c))["sideRequestIsFulfilled"], !GetParam().burgerFirst);
  // Once the burger has been handed over, its picture and icons disappear from the bubble while
  // the customer waits for the drink.
  if (GetParam().burgerFirst) {
    const json bubble = ChildNamed(d, c, "bubble");
    EXPECT_FALSE(ChildNamed(d, IdOf(bubble), "customerNeeds")["active"]);
    EXPECT_FALSE(ChildNamed(d, IdOf(bubble), "helperIngredient #0")["active"]);
  }

  k.Run(GetParam().burgerFirst ? drink : burger);
  d = k.Dump("step 1\n");
  // A full second passes first, so a second payment for the other half would have had time to
  // show.
  EXPECT_EQ(Payments(d).size(), 1u);
  EXPECT_EQ(Customer(ById(d, c))["moodIndex"], 2);
  EXPECT_TRUE(Customer(ById(d, c))["isLeaving"]);
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, SettleWithDrink,
                         ::testing::Values(SettleOrder{"BurgerFirst", true},
                                           SettleOrder{"DrinkFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sp::testing
