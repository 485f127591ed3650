// One player's loop through every screen: start-up, menu, career, won levels,
// the shop, and the bought decoration in the next game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "flow/shop_item_properties.h"
#include "kitchen/customer_controller.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/main_game_controller.h"
#include "kitchen/product_mover.h"
#include "kitchen/side_request_mover.h"
#include "kitchen/side_requests_controller.h"
#include "scenes/career_levels.h"
#include "tests/screens/screens_fixture.h"

namespace sp::testing {
namespace {

// Level 1 is played by hand; the next two are won by setting the money made,
// which is what the served customers add to.
constexpr const char* kWinTheLevel = "set MainGameController.totalMoneyMade 100000\nframes 2\n";

// A player's hands in the kitchen: drags between objects on the driver.
class WholeLoop : public ScreensTest {
 protected:
  void Drag(ObjectRef from, ObjectRef to) {
    Play("down " + At(from) + "\nframes 1\nmove " + At(to) + "\nframes 2\nup\nframes 1\n");
  }
  // Frames until `done` holds, at most `limit` seconds; whether it did.
  template <class Done>
  bool Until(Done done, double limit) {
    for (int frame = 0; frame < static_cast<int>(limit * 50); ++frame) {
      if (done()) return true;
      Play("frames 1\n");
    }
    return done();
  }
  // Serves seated customers their burger and drink until the game ends.
  void PlayUntilTheGameEnds(double limit) {
    ObjectRef customer;
    while (!MainGameController::gameIsFinished && limit > 0) {
      const double before = Time();
      if (Until([&] { return bool(customer = WaitingCustomer()); }, limit)) Serve(customer);
      limit -= Time() - before;
    }
  }

 private:
  void Play(const std::string& lines) {
    for (const auto& answer : Run(lines)) ADD_FAILURE() << answer.dump();
  }
  static std::string At(ObjectRef o) { return o ? "#" + std::to_string(o->id()) : "#0"; }

  static ObjectRef WaitingCustomer() {
    for (ObjectRef o : FindAllWithTag("customer"))
      if (auto* c = o->GetComponent<CustomerController>(); c && c->isOnSeat && !c->isLeaving)
        return o;
    return {};
  }
  static ObjectRef IngredientDispenser(int id) {
    for (ObjectRef o : FindAllWithTag("ingredient"))
      if (auto* d = o->GetComponent<IngredientsController>(); d && d->factoryID == id) return o;
    return {};
  }
  static ObjectRef DrinkDispenser(int id) {
    for (ObjectRef o : FindAllWithTag("sideRequest"))
      if (auto* d = o->GetComponent<SideRequestsController>(); d && d->sideReqID == id) return o;
    return {};
  }

  // The recipe bottom first, a raw piece cooked on the grill on its way.
  void Serve(ObjectRef customer) {
    auto* c = customer->GetComponent<CustomerController>();
    ObjectRef plate = FindByName("ServerPlate");
    const std::vector<int> recipe = c->productIngredientsIDs;
    for (int id : recipe) {
      ObjectRef dispenser = IngredientDispenser(id);
      if (!dispenser->GetComponent<IngredientsController>()->needsProcess) {
        Drag(dispenser, plate);
        continue;
      }
      Drag(dispenser, FindByName("Grill"));
      ObjectRef patty = FindWithTag("rawIngredient");
      ASSERT_TRUE(patty);
      auto* piece = patty->GetComponent<ProductMover>();
      ASSERT_TRUE(Until([&] { return piece->isProcessed; }, 5));
      Drag(patty, plate);
    }
    Drag(plate, customer);
    if (customer && c->customerSideReq >= 0 && !c->isLeaving) ServeDrink(customer);
  }

  void ServeDrink(ObjectRef customer) {
    const int id = customer->GetComponent<CustomerController>()->customerSideReq + 1;
    ObjectRef dispenser = DrinkDispenser(id);
    ASSERT_TRUE(dispenser);
    if (!dispenser->GetComponent<SideRequestsController>()->needsProcess) {
      Drag(dispenser, customer);
      return;
    }
    Drag(dispenser, FindByName("CoffeeMaker"));
    ObjectRef drink = FindWithTag("rawSideRequest");
    ASSERT_TRUE(drink);
    auto* brew = drink->GetComponent<SideRequestMover>();
    ASSERT_TRUE(Until([&] { return brew->isProcessed; }, 7));
    Drag(drink, customer);
  }
};

TEST_F(WholeLoop, StartCareerWinsShopAndTheDecorationInTheNextGame) {
  auto d = Dump("start\nstep 4.1\ntap Btn-Accept\ntap Btn-Guest\nstep 3.1\n");
  ASSERT_EQ(d["scene"], "Menu-qz");
  d = Dump("tap Button-02\nstep 1.1\n");
  ASSERT_EQ(d["scene"], "LevelSelection-qz");

  int prizes = 0;
  for (int id = 1; id <= 3; ++id) {
    SCOPED_TRACE(id);
    const std::string level = "Level-" + std::to_string(id);
    d = Dump("step 0.2\ntap " + level + "\nstep 0.3\n");
    ASSERT_EQ(d["scene"], "Game-qz");
    EXPECT_EQ(PrefOf(d, "careerLevelID"), id);
    if (id == 1)
      PlayUntilTheGameEnds(CareerLevels()[0].careerAvailableTime);
    else
      Run(kWinTheLevel);
    d = Dump();
    if (id == 1) {  // won by the customers' payments, within the time
      int paid = 0;
      for (const auto& line : d["log"]) {
        const std::string text = line;
        if (text.rfind("FinalMoney: ", 0) == 0) paid += std::stoi(text.substr(12));
      }
      EXPECT_GE(paid, CareerLevels()[0].careerGoalBallance);
      EXPECT_EQ(StaticOf(d, "MainGameController", "totalMoneyMade"), paid);
      EXPECT_GT(StaticOf(d, "MainGameController", "gameTime").get<int>(), 0);
    }
    ASSERT_TRUE(IsActive(d, "End-Next"));
    prizes += CareerLevels()[id - 1].levelPrize;
    EXPECT_EQ(PrefOf(d, "userLevelAdvance"), id);
    EXPECT_EQ(PrefOf(d, "PlayerMoney"), prizes);

    d = Dump("tap End-Next\nstep 0.2\n");
    ASSERT_EQ(d["scene"], "LevelSelection-qz");
    EXPECT_EQ(LabelOf(d, "LevelLabel-" + std::to_string(id + 1)), std::to_string(id + 1));
    EXPECT_EQ(LabelOf(d, "LevelLabel-" + std::to_string(id + 2)), "Locked");
  }

  d = Dump("tap BackButton\nstep 0.2\n");
  ASSERT_EQ(d["scene"], "Menu-qz");
  EXPECT_EQ(LabelOf(d, "PlayerMoney"), "Coins: $" + std::to_string(prizes));
  d = Dump("tap Button-03\nstep 1.1\ntap shopItem-1\nstep 1.1\n");
  ASSERT_EQ(d["scene"], "Shop-qz");
  EXPECT_EQ(PrefOf(d, "shopItem-1"), 1);
  ObjectRef item = FindByName("shopItem-1");
  ASSERT_TRUE(item);
  EXPECT_EQ(PrefOf(d, "PlayerMoney"), prizes - item->GetComponent<ShopItemProperties>()->itemPrice);

  d = Dump("tap closepopup\ntap BackButton\nstep 0.2\ntap Button-01\nstep 1.1\nframes 1\n");
  ASSERT_EQ(d["scene"], "Game-qz");
  EXPECT_EQ(PrefOf(d, "gameMode"), "FREEPLAY");
  EXPECT_TRUE(IsActive(d, "Decoration1"));
  EXPECT_FALSE(IsActive(d, "Decoration2"));
  EXPECT_FALSE(IsActive(d, "Decoration3"));
}

}  // namespace
}  // namespace sp::testing
