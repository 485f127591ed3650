// Game-qz holds every object of the game screen: the controller with its
// text displays, seats, customer templates and panels; the plate, the bin,
// the grill, the coffee maker, the candy jar with its text and buy button; one
// dispenser per ingredient and per drink, each named apart from what it gives.
#include <gtest/gtest.h>

#include <algorithm>

#include "kitchen/candy_controller.h"
#include "kitchen/coffee_maker_controller.h"
#include "kitchen/customer_controller.h"
#include "kitchen/grill_controller.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/main_game_controller.h"
#include "kitchen/side_requests_controller.h"
#include "tests/kitchen/kitchen_session.h"

namespace sp::testing {
namespace {

class GameScreenContents : public KitchenTest {
 protected:
  void SetUp() override { LoadKitchen(); }

  // Shown or hidden, every object with that tag.
  static std::vector<ObjectRef> Tagged(const std::string& tag) {
    // Going through all objects also finds hidden ones, such as the buy button while the jar has
    // candy. Inside this fixture the name hides the helper of the same name that searches a dump.
    std::vector<ObjectRef> found;
    for (ObjectRef o : AllObjects())
      if (o->tag == tag) found.push_back(o);
    return found;
  }
  // A missing panel gives false instead of being dereferenced, so the checks below can pass panels
  // in directly.
  static bool Holds(ObjectRef panel, const char* child) { return panel && panel->FindChild(child); }
};

TEST_F(GameScreenContents, HasExactlyOneOfEachStation) {
  for (const char* tag : {"GameController", "serverPlate", "trashbin", "grill", "coffeeMaker",
                          "candy", "buyMoreCandy"}) {
    // Adds the tag to a failure message, which would otherwise not tell which station is missing
    // or doubled.
    SCOPED_TRACE(tag);
    EXPECT_EQ(Tagged(tag).size(), 1u);
  }
  EXPECT_TRUE(ComponentOn<GrillController>(FindWithTag("grill")));
  EXPECT_TRUE(ComponentOn<CoffeeMakerController>(FindWithTag("coffeeMaker")));
  auto* jar = ComponentOn<CandyController>(FindWithTag("candy"));
  ASSERT_TRUE(jar);
  EXPECT_TRUE(jar->candyGO);
  EXPECT_EQ(jar->buyMoreCandyBtn, Tagged("buyMoreCandy")[0]);
  ASSERT_TRUE(jar->availableCandyText);
  EXPECT_EQ(jar->availableCandyText->label->text, "x5");
}

TEST_F(GameScreenContents, HasOneDispenserPerIngredientAndPerDrinkNamedApartFromItsPieces) {
  std::vector<int> ingredients, drinks;
  for (ObjectRef o : Tagged("ingredient")) {
    auto* d = o->GetComponent<IngredientsController>();
    ASSERT_TRUE(d) << o->name;
    ingredients.push_back(d->factoryID);
    // Ids start at 1 and the array at 0, so id 3 reads element 2. If the names were equal, a
    // lookup by name could not tell the dispenser from a piece taken out of it.
    EXPECT_NE(o->name, d->ingredientsArray[d->factoryID - 1]->name) << "the cooked piece's name";
  }
  for (ObjectRef o : Tagged("sideRequest")) {
    auto* d = o->GetComponent<SideRequestsController>();
    ASSERT_TRUE(d) << o->name;
    drinks.push_back(d->sideReqID);
    const std::string drink = d->sideRequestsArray[d->sideReqID - 1]->name;
    EXPECT_NE(o->name, drink);
    EXPECT_NE(o->name, drink + "-RAW");
  }
  // The order in which objects are found does not matter, so the ids are sorted first. Comparing
  // whole lists then catches a gap, a duplicate and an unknown id alike.
  std::sort(ingredients.begin(), ingredients.end());
  std::sort(drinks.begin(), drinks.end());
  EXPECT_EQ(ingredients, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(drinks, (std::vector<int>{1, 2, 3}));
}

TEST_F(GameScreenContents, TheControllerHasItsCustomersSeatsPanelsAndTexts) {
  auto* c = FindComponent<MainGameController>();
  ASSERT_TRUE(c);
  ASSERT_FALSE(c->customers.empty());
  for (const TemplateRef& customer : c->customers) {
    EXPECT_EQ(customer->tag, "customer");
    // The list holds templates, so a customer is created from each to read its component. The
    // three drinks match the three drink dispensers.
    EXPECT_EQ(ComponentOn<CustomerController>(Instantiate(*customer))->availableSideReqs.size(), 3u)
        << "every drink can be asked for";
  }
  EXPECT_FALSE(c->seatPositions.empty());
  // A seat and its flag share an index, so lists of different length would leave a seat without a
  // flag or a flag without a seat.
  EXPECT_EQ(c->seatPositions.size(), c->availableSeatForCustomers.size());
  EXPECT_TRUE(c->endGamePlane && c->endGameStatus && c->nextButton);
  EXPECT_TRUE(Holds(c->continueGamePlane, "ContinueGame") &&
              Holds(c->continueGamePlane, "CloseBtnCon"));
  EXPECT_TRUE(Holds(c->adLivesPanel, "adLives") && Holds(c->adLivesPanel, "CloseBtnAd"));
  // Each display must be linked to the controller and also carry a label; the link is tested first
  // so that a missing one fails without being dereferenced.
  for (ObjectRef text : {c->moneyText, c->missionText, c->timeText, c->lives})
    EXPECT_TRUE(text && text->label);
}

}  // namespace
}  // namespace sp::testing
