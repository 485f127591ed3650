// A scripted player for Game-qz. It looks at the live kitchen and answers
// with the driver lines of its next move, serving the seated customers one at
// a time, oldest first: a drink that must brew is started first, the patty
// goes on the grill as early as the grill is free, the pieces go on the plate
// in recipe order, then the plate and the drink go to the customer. A plate
// that no longer fits the order goes to the bin, and so does a burned patty.
// Where candy is allowed, a customer down to a third of its patience gets one,
// and an empty jar is refilled once enough money is made.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "kitchen/candy_controller.h"
#include "kitchen/coffee_maker_controller.h"
#include "kitchen/customer_controller.h"
#include "kitchen/grill_controller.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/main_game_controller.h"
#include "kitchen/product_mover.h"
#include "kitchen/side_request_mover.h"
#include "kitchen/side_requests_controller.h"
#include "tests/kitchen/driver_lines.h"

namespace sp::testing {

class KitchenBot {
 public:
  // The next move; a short wait when there is nothing to do yet.
  std::string NextMove() {
    if (MainGameController::gameIsFinished) return kWait;
    if (ObjectRef burned = FindWithTag("overburnedIngredient"))
      return Drag(burned, FindWithTag("trashbin"));
    ObjectRef customer = nextCustomer();
    if (!customer) return kWait;
    auto& c = *customer->GetComponent<CustomerController>();
    std::string move = candyMove(customer, c);
    if (move.empty()) move = brewMove(c);
    if (move.empty()) move = burgerMove(customer, c);
    if (move.empty()) move = drinkMove(customer, c);
    return move.empty() ? kWait : move;
  }

 private:
  static constexpr const char* kWait = "frames 5\n";
  static constexpr float kCandyShare = 1.0f / 3;  // of full patience
  static constexpr int kCandyBudget = 300;        // money made before a refill

  // The oldest seated customer still waiting for part of its order.
  static ObjectRef nextCustomer() {
    for (ObjectRef o : FindAllWithTag("customer")) {
      auto* c = o->GetComponent<CustomerController>();
      if (!c || !c->isOnSeat || c->isLeaving) continue;
      if (!c->mainOrderIsFulfilled || wantsDrink(*c)) return o;
    }
    return {};
  }
  static bool wantsDrink(const CustomerController& c) {
    return c.customerSideReq >= 0 && !c.sideRequestIsFulfilled;
  }

  template <class Controller, class Matches>
  static ObjectRef find(const char* tag, Matches matches) {
    for (ObjectRef o : FindAllWithTag(tag))
      if (auto* c = o->GetComponent<Controller>(); c && matches(*c)) return o;
    return {};
  }
  static ObjectRef ingredientDispenser(int id) {
    return find<IngredientsController>(
        "ingredient", [id](const IngredientsController& d) { return d.factoryID == id; });
  }
  static ObjectRef drinkDispenser(int id) {
    return find<SideRequestsController>(
        "sideRequest", [id](const SideRequestsController& d) { return d.sideReqID == id; });
  }
  static bool isRaw(int id) {
    ObjectRef d = ingredientDispenser(id);
    return d && d->GetComponent<IngredientsController>()->needsProcess;
  }

  std::string candyMove(ObjectRef customer, const CustomerController& c) const {
    ObjectRef jar = FindWithTag("candy");
    auto* candy = jar ? jar->GetComponent<CandyController>() : nullptr;
    if (!candy) return "";
    if (CandyController::availableCandy == 0) {
      ObjectRef button = FindWithTag("buyMoreCandy");
      const bool affordable = MainGameController::totalMoneyMade >= kCandyBudget;
      return button && affordable ? Press(button) + Release() : "";
    }
    if (!candy->canCreate || c.currentCustomerPatience > kCandyShare * c.customerPatience)
      return "";
    return Drag(jar, customer);
  }

  std::string brewMove(const CustomerController& c) const {
    if (!wantsDrink(c)) return "";
    ObjectRef dispenser = drinkDispenser(c.customerSideReq + 1);
    ObjectRef machine = FindWithTag("coffeeMaker");
    auto* d = dispenser ? dispenser->GetComponent<SideRequestsController>() : nullptr;
    auto* m = machine ? machine->GetComponent<CoffeeMakerController>() : nullptr;
    if (!d || !m || !d->needsProcess || !d->canCreate || !m->isEmpty) return "";
    return Drag(dispenser, machine);
  }

  std::string burgerMove(ObjectRef customer, const CustomerController& c) const {
    if (c.mainOrderIsFulfilled) return "";
    ObjectRef plate = FindWithTag("serverPlate");
    const std::vector<int>& content = MainGameController::deliveryQueueItemsContent;
    const std::vector<int>& recipe = c.productIngredientsIDs;
    if (content.size() > recipe.size() ||
        !std::equal(content.begin(), content.end(), recipe.begin()))
      return Press(plate) + MoveTo(FindWithTag("trashbin")) + Release();
    if (content.size() == recipe.size()) return Drag(plate, customer);

    ObjectRef grill = FindWithTag("grill");
    auto* g = grill ? grill->GetComponent<GrillController>() : nullptr;
    ObjectRef cooked = find<ProductMover>(
        "ingredient", [](const ProductMover& p) { return p.isProcessed && !p.isOverburned; });
    const int next = recipe[content.size()];
    if (isRaw(next) && cooked) return Drag(cooked, plate);
    const auto ahead =
        std::find_if(recipe.begin() + static_cast<long>(content.size()), recipe.end(), isRaw);
    if (ahead != recipe.end() && g && g->isEmpty && !cooked) {
      ObjectRef raw = ingredientDispenser(*ahead);
      if (raw->GetComponent<IngredientsController>()->canCreate) return Drag(raw, grill);
    }
    ObjectRef dispenser = ingredientDispenser(next);
    auto* d = dispenser ? dispenser->GetComponent<IngredientsController>() : nullptr;
    if (d && !d->needsProcess && d->canCreate && !MainGameController::deliveryQueueIsFull)
      return Drag(dispenser, plate);
    return "";
  }

  std::string drinkMove(ObjectRef customer, const CustomerController& c) const {
    if (!wantsDrink(c)) return "";
    const int id = c.customerSideReq + 1;
    ObjectRef dispenser = drinkDispenser(id);
    auto* d = dispenser ? dispenser->GetComponent<SideRequestsController>() : nullptr;
    if (!d) return "";
    if (!d->needsProcess) return d->canCreate ? Drag(dispenser, customer) : "";
    ObjectRef brewed = find<SideRequestMover>("sideRequest", [id](const SideRequestMover& m) {
      return m.isProcessed && m.sideReqID == id;
    });
    return brewed ? Drag(brewed, customer) : "";
  }
};

}  // namespace sp::testing
