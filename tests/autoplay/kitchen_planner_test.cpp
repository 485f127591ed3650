// The planner's choice from one glance, on glances made by hand: what would
// be lost first is handled first.
#include "tools/autoplayer/kitchen_planner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sp {
namespace {

// A kitchen with its stations in fixed places; ingredient 2 is grilled and
// drink 2 brewed, as in the game.
KitchenSight Kitchen() {
  KitchenSight s{.kitchen = true};
  // Ingredient numbers in orders start at 1 while this list starts at 0: ingredient 2, the grilled
  // one, is ingredients[1] and stands at x = 1. Drinks are not shifted, so drink 2 is drinks[2].
  for (int i = 0; i < 6; ++i)
    s.ingredients.push_back({.at = {static_cast<float>(i), -4, 0}, .cooked = i == 1});
  for (int d = 0; d < 3; ++d)
    s.drinks.push_back({.at = {5 + static_cast<float>(d), -2, 0}, .cooked = d == 2});
  s.plateAt = {0, -3.4f, 0};
  s.binAt = {-3, -4, 0};
  s.grillAt = {-3.6f, -1.9f, 0};
  s.pattyAt = {-3.6f, -1.1f, 0};
  s.machineAt = {3.4f, -1.7f, 0};
  s.brewAt = {3.5f, -2.1f, 0};
  s.jarAt = {-7.6f, -1.8f, 0};
  s.buyAt = {-6, -1.8f, 0};
  return s;
}

// A drink of -1 means none is ordered. The height 0.55 is the same for all customers, and the
// cases that serve one expect a drop at exactly that point.
SeenCustomer Customer(float x, float patience, std::vector<int> burger, int drink = -1) {
  return {.at = {x, 0.55f, 0}, .patience = patience, .burger = std::move(burger), .drink = drink};
}

// One glance and the move it must lead to: `scene` changes a fresh Kitchen(), and the rest is the
// expected answer. For a tap `to` is not compared, and for a wait neither position is.
struct Case {
  const char* what;
  std::function<void(KitchenSight&)> scene;
  KitchenMove::Kind kind;
  Vec3 from, to;
};

TEST(KitchenPlanner, HandlesFirstWhatWouldBeLostFirst) {
  // An unchanged kitchen to take the expected positions from; the scenes change what the stations
  // hold, not where they stand.
  const KitchenSight k = Kitchen();
  const Case cases[] = {
      {"a burned patty goes in the bin",
       [](KitchenSight& s) {
         // The customer still needs a patty, but the grill has to be cleared before another one
         // can cook.
         s.grill = GrillSight::Burned;
         s.customers = {Customer(-6, 0.9f, {1, 2, 6})};
       },
       KitchenMove::Kind::Drag, k.pattyAt, k.binAt},
      {"a plate that fits nobody goes in the bin",
       [](KitchenSight& s) {
         // {1, 3} is not the beginning of {1, 2, 6}, so adding pieces can never turn this plate
         // into the order.
         s.plate = {1, 3};
         s.customers = {Customer(-6, 0.9f, {1, 2, 6})};
       },
       KitchenMove::Kind::Drag, k.plateAt, k.binAt},
      {"a finished burger goes to its customer",
       [](KitchenSight& s) {
         // The less patient customer, at 0.5, wants {1, 4, 2, 6}, which the plate does not match.
         // The burger goes to the exact match at x = 2.4, although that customer has 0.9 left.
         s.plate = {1, 2, 6};
         s.customers = {Customer(-6, 0.5f, {1, 4, 2, 6}), Customer(2.4f, 0.9f, {1, 2, 6})};
       },
       KitchenMove::Kind::Drag,
       k.plateAt,
       {2.4f, 0.55f, 0}},
      {"the most impatient customer's burger is started first",
       [](KitchenSight& s) {
         // With the grill busy no patty can be put on, so the order of the customers decides: 0.4
         // is less than 0.8, and that burger begins with ingredient 3, found at index 2.
         s.grill = GrillSight::Cooking;
         s.customers = {Customer(-6, 0.8f, {1, 2, 6}), Customer(2.4f, 0.4f, {3, 2, 6})};
       },
       KitchenMove::Kind::Drag, k.ingredients[2].at, k.plateAt},
      {"a patty goes on the free grill before the plain pieces",
       [](KitchenSight& s) {
         // The burger begins with ingredient 1, yet the patty is moved first because it can cook
         // while the plain pieces are laid.
         s.customers = {Customer(-6, 0.9f, {1, 2, 6})};
       },
       KitchenMove::Kind::Drag, k.ingredients[1].at, k.grillAt},
      {"a cooked patty goes on the plate when it is next",
       [](KitchenSight& s) {
         // After {1} the order {1, 2, 6} needs ingredient 2, which must come from the grill and
         // not from its dispenser.
         s.plate = {1};
         s.grill = GrillSight::Cooked;
         s.customers = {Customer(-6, 0.9f, {1, 2, 6})};
       },
       KitchenMove::Kind::Drag, k.pattyAt, k.plateAt},
      {"coffee is brewed as soon as someone wants it",
       [](KitchenSight& s) {
         // The patty case above has the same scene without the drink and starts the grill, so this
         // one shows that brewing ranks before grilling.
         s.customers = {Customer(-6, 0.9f, {1, 2, 6}, 2)};
       },
       KitchenMove::Kind::Drag, k.drinks[2].at, k.machineAt},
      {"brewed coffee goes out at once",
       [](KitchenSight& s) {
         s.machine = MachineSight::Ready;
         s.customers = {Customer(-6, 0.9f, {1, 2, 6}, 2)};
       },
       KitchenMove::Kind::Drag,
       k.brewAt,
       {-6, 0.55f, 0}},
      {"a customer about to leave gets candy",
       [](KitchenSight& s) {
         s.candyJar = true;
         s.candies = 5;
         // Both want the same burger; patience of 0.1 against 0.9 picks the one at x = 2.4, and
         // the candy comes before any cooking.
         s.customers = {Customer(-6, 0.9f, {1, 2, 6}), Customer(2.4f, 0.1f, {1, 2, 6})};
       },
       KitchenMove::Kind::Drag,
       k.jarAt,
       {2.4f, 0.55f, 0}},
      {"an empty jar is refilled with enough money",
       [](KitchenSight& s) {
         // The jar is there but the scene puts no candies in it, so the impatient customer leads
         // to a tap on the buy button instead of a drag from the jar.
         s.candyJar = true;
         s.buyButton = true;
         s.money = 150;
         s.customers = {Customer(2.4f, 0.1f, {1, 2, 6})};
       },
       KitchenMove::Kind::Tap,
       k.buyAt,
       {}},
      {"an offer of a video is declined",
       [](KitchenSight& s) {
         s.panel = PanelSight::ContinueOffer;
         s.panelCloseAt = {4, 2.6f, -5};
       },
       KitchenMove::Kind::Tap,
       {4, 2.6f, -5},
       {}},
      {"nothing to do: a glance later",
       [](KitchenSight& s) { s.grill = GrillSight::Cooking; },
       KitchenMove::Kind::Wait,
       {},
       {}},
  };
  for (const Case& c : cases) {
    KitchenSight s = Kitchen();
    c.scene(s);
    // A new planner for each case, since a planner remembers its earlier presses; with a shared
    // one the result would depend on the order of the cases.
    KitchenPlanner planner(*AutoplaySkill::Named("perfect"), 1);
    const KitchenMove m = planner.Next(s, 10);
    EXPECT_EQ(m.kind, c.kind) << c.what;
    if (m.kind == KitchenMove::Kind::Wait) continue;
    EXPECT_EQ(m.from, c.from) << c.what;
    if (m.kind == KitchenMove::Kind::Drag) {
      EXPECT_EQ(m.to, c.to) << c.what;
    }
  }
}

TEST(KitchenPlanner, ADispenserIsNotPressedAgainWithinItsSecond) {
  KitchenSight s = Kitchen();
  // Ingredient 3 twice in a row makes the planner want the same dispenser for two moves running,
  // and with no patty or drink in the order there is nothing else to do meanwhile.
  s.customers = {Customer(-6, 0.9f, {3, 3, 6})};
  KitchenPlanner planner(*AutoplaySkill::Named("perfect"), 1);
  EXPECT_EQ(planner.Next(s, 10).from, s.ingredients[2].at);
  // The planner knows the plate only from the glance, so the test lays the first piece by hand. At
  // 10.5 the dispenser was pressed 0.5 s ago and the planner waits; at 11.1 it is 1.1 s and the
  // press is allowed.
  s.plate = {3};
  EXPECT_EQ(planner.Next(s, 10.5).kind, KitchenMove::Kind::Wait) << "the cheese is not ready";
  EXPECT_EQ(planner.Next(s, 11.1).from, s.ingredients[2].at);
}

TEST(KitchenPlanner, ACasualHandSometimesTakesAWrongPiece) {
  KitchenSight s = Kitchen();
  // No patty and no drink, so the right first move is ingredient 1 at index 0, and a drag from any
  // other place counts as a wrong piece.
  s.customers = {Customer(-6, 0.9f, {1, 3, 6})};
  int wrong = 0;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    KitchenPlanner planner(*AutoplaySkill::Named("casual"), seed);
    const KitchenMove m = planner.Next(s, 10);
    ASSERT_EQ(m.kind, KitchenMove::Kind::Drag);
    EXPECT_NE(m.from, s.ingredients[1].at) << "a patty never goes on the plate raw";
    wrong += m.from == s.ingredients[0].at ? 0 : 1;
  }
  // At one in twenty, 200 seeds give about 10 wrong pieces. The bounds 1 to 29 leave room for
  // chance but still catch a hand that never errs or errs far too often.
  EXPECT_GT(wrong, 0);
  EXPECT_LT(wrong, 30) << "about one piece in twenty";
  KitchenPlanner perfect(*AutoplaySkill::Named("perfect"), 1);
  EXPECT_EQ(perfect.Next(s, 10).from, s.ingredients[0].at);
}

}  // namespace
}  // namespace sp
