// Drinks: ready drinks handed straight to a customer, coffee brewed in the
// machine first, the customer's settling once burger and drink have arrived.
#include <gtest/gtest.h>

#include "kitchen/coffee_maker_controller.h"
#include "kitchen/customer_controller.h"
#include "kitchen/main_game_controller.h"
#include "kitchen/side_request_mover.h"
#include "kitchen/side_requests_controller.h"
#include "tests/kitchen/kitchen_session.h"

namespace sp::testing {
namespace {

// Both points are offsets added to the machine's position, not world positions. A drink brews at
// the first; a brewed one dropped away from the customers comes to rest at the second, and the two
// must differ for the tests to tell a put-back drink from an untouched one.
constexpr Vec3 kBrewingSpot{0.15f, -0.45f, -0.1f};
constexpr Vec3 kReturnSpot{0.35f, -0.35f, -0.1f};
// A screen point far from the customers, the machines and the plate.
const char* const kAwayFromEveryone = "move 748 612\nframes 1\n";

// Drink ids: 1 cola and 2 juice are ready drinks, 3 coffee is brewed.
constexpr int kCola = 0, kJuice = 1, kCoffee = 2;  // side request indexes

// Each test starts in a freshly loaded kitchen and plays it through short input scripts passed to
// Run. Helpers return an ObjectRef so that a test can still ask whether the object exists after
// the game has removed it.
class SideRequestsTest : public KitchenTest {
 protected:
  void SetUp() override { LoadKitchen(); }

  ObjectRef Machine() { return Named("CoffeeMaker"); }
  CoffeeMakerController& machine() { return *ComponentOn<CoffeeMakerController>(Machine()); }

  // The drink is found by its tag, which it carries just until brewing ends and it becomes
  // "sideRequest". Call this when no other raw drink is about, or the search may return that one.
  ObjectRef PutCoffeeInMachine() {
    Run(Drag(Named("CoffeeDispenser"), Machine()));
    return FindWithTag("rawSideRequest");
  }
  ObjectRef BrewedCoffee() {
    ObjectRef coffee = PutCoffeeInMachine();
    auto* drink = ComponentOn<SideRequestMover>(coffee);
    if (!drink) {
      // ASSERT macros can't be used in a function that returns a value, so the failure is recorded
      // by hand and the caller gets back the reference it must not dereference.
      ADD_FAILURE() << "no coffee in the machine";
      return coffee;
    }
    // Brewing takes five seconds, so a limit of six leaves one to spare. The coffee is still in
    // the machine and occupies it when this returns.
    EXPECT_GE(SecondsUntil([&] { return drink->isProcessed; }, 6), 0);
    return coffee;
  }
  // Live drinks, not the pictures in the customers' bubbles.
  static int Drinks() {
    int count = 0;
    // The pictures carry a SideRequestMover as well, but a disabled one, so the component alone
    // does not mark a live drink; the enabled flag has to be tested too.
    for (ObjectRef o : AllObjects())
      if (auto* drink = o->GetComponent<SideRequestMover>(); drink && drink->enabled) ++count;
    return count;
  }
  // A seated customer who wants side request `index`.
  ObjectRef CustomerWanting(int index) {
    ObjectRef customer = SeatedCustomer();
    // The wish is overwritten after seating, so the test does not depend on which drink the
    // customer happened to pick.
    if (auto* c = ComponentOn<CustomerController>(customer)) c->customerSideReq = index;
    return customer;
  }
  static CustomerController& Of(ObjectRef customer) {
    return *customer->GetComponent<CustomerController>();
  }
  // The customer's own burger, ready on the plate.
  static void PutOrderOnPlate(const CustomerController& customer) {
    // The plate keeps its content and its item count in two separate statics. Set both together,
    // or the delivery would see a count that disagrees with the list.
    MainGameController::deliveryQueueItemsContent = customer.productIngredientsIDs;
    MainGameController::deliveryQueueItems =
        static_cast<int>(customer.productIngredientsIDs.size());
  }
};

TEST_F(SideRequestsTest, ACoffeeBrewsForFiveSecondsAndFreesTheMachineOnlyWhenHandedOver) {
  ObjectRef customer = CustomerWanting(kCoffee);
  // The size is read from the dispenser's own coffee template, so the check on the brewing drink
  // holds if the template is resized: it must stand at the template's scale divided by 1.5.
  const Vec3 templateScale = Named("CoffeeDispenser")
                                 ->GetComponent<SideRequestsController>()
                                 ->sideRequestsArray[kCoffee]
                                 ->scale;
  EXPECT_FALSE(Named("CoffeePour")->activeSelf()) << "hidden while idle";
  ObjectRef coffee = PutCoffeeInMachine();
  ASSERT_TRUE(coffee);
  auto* drink = ComponentOn<SideRequestMover>(coffee);
  EXPECT_EQ(coffee->name, "Coffee-RAW");
  EXPECT_EQ(coffee->parent(), Machine());
  EXPECT_EQ(coffee->Position(), Machine()->Position() + kBrewingSpot);
  EXPECT_FLOAT_EQ(coffee->localScale.x, templateScale.x / 1.5f);
  EXPECT_TRUE(machine().isOn);
  EXPECT_FALSE(machine().isEmpty);
  // The machine's flags change with the drop itself, while the pour and the light are checked one
  // frame later. The same frame is allowed after brewing, before the pour is expected to be
  // hidden.
  Run("frames 1\n");
  EXPECT_TRUE(Named("CoffeePour")->activeSelf()) << "pouring while brewing";
  EXPECT_EQ(Named("CoffeeLight")->look->index, 1);

  EXPECT_NEAR(SecondsUntil([&] { return drink->isProcessed; }, 6), 5.0, 0.05);
  EXPECT_EQ(coffee->tag, "sideRequest");
  EXPECT_EQ(coffee->name, "Coffee-RAW");
  EXPECT_EQ(coffee->look->index, 1) << "the finished look";
  EXPECT_FALSE(machine().isOn);
  EXPECT_FALSE(machine().isEmpty) << "occupied until handed over";
  Run("frames 1\n");
  EXPECT_FALSE(Named("CoffeePour")->activeSelf());

  // The press and the move are sent without the release, so the carried state can be seen: near
  // the customer the drink has its delivery tag and the shared delivery flag is up. The release
  // then hands it over, frees the machine and lowers the flag.
  Run(Press(coffee) + MoveTo(customer));
  EXPECT_TRUE(SideRequestsController::canDeliverSideRequest);
  EXPECT_EQ(coffee->tag, "deliverySideRequest");
  Run(Release());
  EXPECT_TRUE(Of(customer).sideRequestIsFulfilled);
  EXPECT_TRUE(machine().isEmpty);
  EXPECT_FALSE(SideRequestsController::canDeliverSideRequest);
  Run("step 0.1\n");
  EXPECT_FALSE(coffee) << "removed 0.05 s after the hand-over";
}

class SideRequestsBusyMachine : public SideRequestsTest,
                                public ::testing::WithParamInterface<double> {};

// The second coffee is dropped 1.5 s into the five-second brew, or after 6 s, when the first is
// finished but still in place. Either way one live drink must remain, and the first must keep both
// its place and its brewing state.
TEST_P(SideRequestsBusyMachine, ASecondDrinkIntoTheMachineIsRemoved) {
  ObjectRef first = PutCoffeeInMachine();
  Run("step " + std::to_string(GetParam()) + "\n");
  const bool brewed = ComponentOn<SideRequestMover>(first)->isProcessed;
  Run(Drag(Named("CoffeeDispenser"), Machine()));
  EXPECT_EQ(Drinks(), 1);
  EXPECT_EQ(ComponentOn<SideRequestMover>(first)->isProcessed, brewed);
  EXPECT_EQ(first->parent(), Machine());
}

INSTANTIATE_TEST_SUITE_P(Machine, SideRequestsBusyMachine, ::testing::Values(1.5, 6.0),
                         [](const auto& info) { return info.param < 5 ? "Brewing" : "Waiting"; });

TEST_F(SideRequestsTest, ABrewedDrinkReleasedAwayGoesToTheReturnSpotAndCanBeTakenAgain) {
  ObjectRef customer = CustomerWanting(kCoffee);
  ObjectRef coffee = BrewedCoffee();
  // The release point is out of reach of every target, so the drink goes back beside the machine.
  // It regains the "sideRequest" tag, which makes it ready to be picked up again, and the machine
  // stays occupied meanwhile.
  Run(Press(coffee) + kAwayFromEveryone + Release());
  EXPECT_EQ(coffee->Position(), Machine()->Position() + kReturnSpot);
  EXPECT_NE(coffee->Position(), Machine()->Position() + kBrewingSpot);
  EXPECT_EQ(coffee->tag, "sideRequest");
  EXPECT_FALSE(SideRequestsController::canDeliverSideRequest);
  EXPECT_FALSE(machine().isEmpty);

  Run(Drag(coffee, customer));
  EXPECT_TRUE(Of(customer).sideRequestIsFulfilled);
}

TEST_F(SideRequestsTest, ABrewedDrinkReleasedWithNoCustomerIsGivenUp) {
  auto* controller = FindComponent<MainGameController>();
  // Marking every seat as taken keeps customers from arriving during the brew. The vector keeps
  // its length, since other code may index it by seat.
  controller->availableSeatForCustomers.assign(controller->availableSeatForCustomers.size(), false);
  ObjectRef coffee = BrewedCoffee();
  Run(Press(coffee) + kAwayFromEveryone + Release());
  EXPECT_FALSE(coffee);
  EXPECT_TRUE(machine().isEmpty);
  // An empty flag alone would not prove the machine usable, so another coffee is put in.
  EXPECT_TRUE(PutCoffeeInMachine()) << "the machine takes the next drink";
}

struct DrinkCase {
  const char* dispenser;
  bool accepted;
};

class SideRequestsDrinkId : public SideRequestsTest,
                            public ::testing::WithParamInterface<DrinkCase> {};

// The customer wants side request index 1: drink id 2, the juice.
TEST_P(SideRequestsDrinkId, OnlyTheDrinkWithTheWantedIdIsAccepted) {
  ObjectRef customer = CustomerWanting(kJuice);
  Run(Drag(Named(GetParam().dispenser), customer));
  const CustomerController& c = Of(customer);
  auto* controller = FindComponent<MainGameController>();
  // A right drink alone neither pays nor sends the customer away, because the burger is still
  // owed. A wrong one makes the customer leave and takes one of the three lives, in the counter
  // and on its label alike.
  EXPECT_EQ(c.sideRequestIsFulfilled, GetParam().accepted);
  EXPECT_EQ(c.isLeaving, !GetParam().accepted);
  EXPECT_EQ(controller->inCorrectOrderCount, GetParam().accepted ? 3 : 2);
  EXPECT_EQ(controller->lives->label->text, GetParam().accepted ? "3" : "2");
  EXPECT_EQ(MainGameController::totalMoneyMade, 0);
}

INSTANTIATE_TEST_SUITE_P(Drinks, SideRequestsDrinkId,
                         ::testing::Values(DrinkCase{"JuiceDispenser", true},
                                           DrinkCase{"ColaDispenser", false}),
                         [](const auto& info) { return std::string(info.param.dispenser); });

class SideRequestsSettling : public SideRequestsTest, public ::testing::WithParamInterface<bool> {};

// Paid once both parts have arrived, in either order; a second drink after
// that pays nothing more.
TEST_P(SideRequestsSettling, PaysOnlyWhenBurgerAndDrinkHaveBothArrived) {
  const bool burgerFirst = GetParam();
  ObjectRef customer = CustomerWanting(kCola);
  // The comma operator fills the plate first and then yields the drag script. Both scripts are
  // only text at this point; nothing moves until Run gets them.
  const std::string burger = (PutOrderOnPlate(Of(customer)), Drag(Named("ServerPlate"), customer));
  const std::string drink = Drag(Named("ColaDispenser"), customer);

  Run(burgerFirst ? burger : drink);
  EXPECT_EQ(MainGameController::totalMoneyMade, 0);
  EXPECT_EQ(burgerFirst ? Of(customer).mainOrderIsFulfilled : Of(customer).sideRequestIsFulfilled,
            true);
  // With the drink first, the plate is filled again just before the burger is dragged, so that the
  // delivery does not rely on what the plate held through the earlier run.
  if (!burgerFirst) PutOrderOnPlate(Of(customer));
  Run(burgerFirst ? drink : burger);
  const int paid = MainGameController::totalMoneyMade;
  EXPECT_GT(paid, 0);
  EXPECT_TRUE(Of(customer).isLeaving);
  EXPECT_EQ(Of(customer).moodIndex, 2);

  // The same cola drag is repeated a second later on a customer who is already leaving; the total
  // must stay at the amount noted before.
  Run("step 1\n" + drink);
  EXPECT_EQ(MainGameController::totalMoneyMade, paid) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(Order, SideRequestsSettling, ::testing::Bool(), [](const auto& info) {
  return info.param ? "BurgerFirst" : "DrinkFirst";
});

// Customers remember the carried drink they found; a brewed drink put back in
// the machine is no longer carried, so the drink now in hand is measured.
TEST_F(SideRequestsTest, ADrinkPutBackIsForgottenForTheOneNowCarried) {
  ObjectRef customer = CustomerWanting(kCola);
  ObjectRef coffee = BrewedCoffee();
  Run(Press(coffee) + kAwayFromEveryone + Release());
  // The coffee must outlive the release. If it were removed instead, the customer would have no
  // put-back drink to forget and the rest would prove nothing.
  ASSERT_TRUE(coffee);
  // A customer still measuring the distance to the coffee at the machine would not notice the cola
  // arriving, and the order would stay open.
  Run(Drag(Named("ColaDispenser"), customer));
  EXPECT_TRUE(Of(customer).sideRequestIsFulfilled);
}

// The bubble shows the drink to be brewed in its finished look, as a picture
// that takes no touches.
TEST_F(SideRequestsTest, ABubbleShowsACoffeeFinishedAndUntouchable) {
  const TemplateRef customerTemplate = FindComponent<MainGameController>()->customers[0];
  CustomerController* wantsCoffee = nullptr;
  // The wish is drawn at random while the customer is created, so fixed seeds are tried in turn
  // until one yields coffee. This keeps the test repeatable, and the limit of 99 seeds ends the
  // search if coffee is never drawn.
  for (uint64_t seed = 1; seed < 100 && !wantsCoffee; ++seed) {
    SeedRandom(seed);
    auto* c = ComponentOn<CustomerController>(Instantiate(*customerTemplate));
    if (c->customerSideReq == kCoffee) wantsCoffee = c;
  }
  ASSERT_TRUE(wantsCoffee);
  GameObject& picture = *wantsCoffee->sideReq.get();
  EXPECT_EQ(picture.look->index, 1);
  EXPECT_FALSE(picture.collider->enabled);
  EXPECT_FALSE(picture.GetComponent<SideRequestMover>()->enabled);
}

class SideRequestsStaleCustomer : public SideRequestsTest,
                                  public ::testing::WithParamInterface<bool> {};

// The customer in reach goes while the drink is carried: the drink ends
// quietly, nobody is served, no life is lost and nothing is paid.
TEST_P(SideRequestsStaleCustomer, ACustomerGoneWhileTheDrinkIsCarried) {
  const bool brewed = GetParam();
  auto* controller = FindComponent<MainGameController>();
  ObjectRef customer = CustomerWanting(brewed ? kCoffee : kCola);
  // No newcomer may be seated and the other customers are removed, so nobody else can be in reach
  // when the drink is let go.
  controller->availableSeatForCustomers.assign(controller->availableSeatForCustomers.size(), false);
  for (ObjectRef other : FindAllWithTag("customer"))
    if (other != customer) Destroy(other);
  ObjectRef drink = brewed ? BrewedCoffee() : Named("ColaDispenser");
  Run(Press(drink) + MoveTo(customer));
  // A cola press creates a new drink, so the dispenser pressed is not the object carried; a brewed
  // coffee is carried itself. Looking up the delivery tag covers both.
  ObjectRef carried = FindWithTag("deliverySideRequest");
  ASSERT_TRUE(carried);
  ASSERT_TRUE(Of(customer).isCloseEnoughToSideRequest);
  Destroy(customer);
  // The frame between the customer's removal and the release lets the game run once with the drink
  // still in hand and its target gone.
  Run("frames 1\n" + Release());

  EXPECT_FALSE(carried);
  EXPECT_FALSE(SideRequestsController::canDeliverSideRequest);
  EXPECT_EQ(controller->inCorrectOrderCount, 3);
  EXPECT_EQ(MainGameController::totalMoneyMade, 0);
  EXPECT_TRUE(machine().isEmpty);
}

INSTANTIATE_TEST_SUITE_P(Drinks, SideRequestsStaleCustomer, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Brewed" : "Ready"; });

}  // namespace
}  // namespace sp::testing
