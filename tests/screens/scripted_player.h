// A player's hands in the kitchen, on the headless driver: serves the seated
// customers their burger and drink one at a time, each drag taking as long as
// a person's would.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "kitchen/customer_controller.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/main_game_controller.h"
#include "kitchen/product_mover.h"
#include "kitchen/side_request_mover.h"
#include "kitchen/side_requests_controller.h"
#include "tests/common/driver_session.h"

namespace sp::testing {

class ScriptedPlayer {
 public:
  // A drag lasts `secondsPerDrag`, at least the four frames the driver needs.
  ScriptedPlayer(DriverSession& session, double secondsPerDrag)
      : session_(session), dragFrames_(std::max(4L, std::lround(secondsPerDrag * 50))) {}

  // Plays until the game ends or `limit` seconds of game time have passed.
  void PlayUntilTheGameEnds(double limit) {
    const double end = Time() + limit;
    while (!MainGameController::gameIsFinished && Time() < end) {
      ObjectRef customer;
      if (Until([&] { return bool(customer = WaitingCustomer()); }, end - Time())) Serve(customer);
    }
  }

 private:
  void Play(const std::string& lines) {
    for (const auto& answer : session_.Run(lines)) ADD_FAILURE() << answer.dump();
  }
  static std::string At(ObjectRef o) { return "#" + std::to_string(o->id()); }
  void Drag(ObjectRef from, ObjectRef to) {
    if (!from || !to) return;
    Play("down " + At(from) + "\nframes 1\nmove " + At(to) + "\nframes 2\nup\nframes " +
         std::to_string(dragFrames_ - 3) + "\n");
  }
  // Frames until `done` holds, for at most `limit` seconds; whether it did.
  template <class Done>
  bool Until(Done done, double limit) {
    for (long frame = 0; frame < std::lround(limit * 50); ++frame) {
      if (done()) return true;
      Play("frames 1\n");
    }
    return done();
  }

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

  // A drink to brew goes into the machine first and brews while the burger
  // is built bottom first, a raw piece by way of the grill.
  void Serve(ObjectRef customer) {
    const auto* c = customer->GetComponent<CustomerController>();
    const std::vector<int> recipe = c->productIngredientsIDs;
    ObjectRef drinkDispenser =
        c->customerSideReq >= 0 ? DrinkDispenser(c->customerSideReq + 1) : ObjectRef{};
    ObjectRef drink;
    if (drinkDispenser && drinkDispenser->GetComponent<SideRequestsController>()->needsProcess) {
      Drag(drinkDispenser, FindByName("CoffeeMaker"));
      drink = FindWithTag("rawSideRequest");
    }
    ObjectRef plate = FindByName("ServerPlate");
    for (int id : recipe) {
      ObjectRef dispenser = IngredientDispenser(id);
      ASSERT_TRUE(dispenser) << "no dispenser for ingredient " << id;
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
    // Gone while the burger was built: it goes in the bin.
    Drag(plate, customer ? customer : FindByName("TrashBin"));
    if (!drinkDispenser || !customer) return;
    if (!drink) {
      Drag(drinkDispenser, customer);
      return;
    }
    auto* brew = drink->GetComponent<SideRequestMover>();
    ASSERT_TRUE(Until([&] { return brew->isProcessed; }, 6));
    Drag(drink, customer);
  }

  DriverSession& session_;
  long dragFrames_;
};

}  // namespace sp::testing
