// Configuration errors in an order: a product number outside the customer's
// list and a recipe longer than the bubble's icon slots.
#include <gtest/gtest.h>

#include <algorithm>

#include "kitchen/customer_controller.h"
#include "kitchen/product_manager.h"
#include "tests/common/runtime_fixture.h"
#include "tests/kitchen/kitchen_session.h"

namespace sp::testing {
namespace {

// Counts log entries that begin with word. Starting rfind at position 0 leaves index 0 as the only
// possible match, so the same word further along a line does not count.
int LinesStartingWith(const json& dump, const std::string& word) {
  return static_cast<int>(std::count_if(dump["log"].begin(), dump["log"].end(), [&](const json& l) {
    return l.get<std::string>().rfind(word, 0) == 0;
  }));
}

struct CareerProduct {
  int number;       // in the level record
  int used;         // product number the customer orders
  const char* log;  // the one configuration line, or ""
};

class CareerOrder : public ::testing::TestWithParam<CareerProduct> {};

// Sets up a career level with a single product, so the one customer must order it, then compares
// the customer's fields with the order object in its bubble.
TEST_P(CareerOrder, ProductNumberIsClampedToTheTemplatesList) {
  const CareerProduct& p = GetParam();
  KitchenSession k(
      "pref set gameMode text CAREER\npref set careerGoalBallance int 500\n"
      "pref set careerAvailableTime int 120\npref set availableProducts int 1\n"
      "pref set careerProduct_0 int " +
      std::to_string(p.number) + "\n");
  const json d = k.Dump("step 2.1\n");
  const std::vector<json> customers = Tagged(d, "customer");
  ASSERT_EQ(customers.size(), 1u);
  const json& c = Customer(customers[0]);
  // customerNeeds is a zero-based index: number 9 is clamped to product 8 and stored as 7, while 0
  // and -4 both become product 1, stored as 0.
  EXPECT_EQ(c["customerNeeds"], p.used - 1);
  // Found by parentage, customer to bubble to order, so the recipe compared below comes from this
  // customer's own bubble.
  const json order =
      ChildNamed(d, IdOf(ChildNamed(d, IdOf(customers[0]), "bubble")), "customerNeeds");
  EXPECT_EQ(c["availableProducts"][p.used - 1], "Product" + std::to_string(p.used));
  EXPECT_EQ(c["productIngredientsIDs"], order["components"]["ProductManager"]["ingredientsIDs"]);
  // False for an empty string, whose first character is the terminator. Numbers inside the list
  // must log no product line at all.
  if (*p.log) {
    EXPECT_EQ(LinesStartingWith(d, "product "), 1);
    EXPECT_TRUE(LogHas(d, p.log));
  } else {
    EXPECT_EQ(LinesStartingWith(d, "product "), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, CareerOrder,
    ::testing::Values(
        CareerProduct{3, 3, ""}, CareerProduct{8, 8, ""},
        CareerProduct{9, 8, "product 9 not in the customer template's list of 8; using 8"},
        CareerProduct{0, 1, "product 0 not in the customer template's list of 8; using 1"},
        CareerProduct{-4, 1, "product -4 not in the customer template's list of 8; using 1"}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, and they must
      // differ, so the minus sign is spelled out: -4 gives ProductMinus4.
      return "Product" + std::string(info.param.number < 0 ? "Minus" : "") +
             std::to_string(std::abs(info.param.number));
    });

// A customer whose bubble has two icon slots, ordering a four-piece burger.
class ShortBubble : public RuntimeTest {
 protected:
  // Builds both mismatches at once: a recipe of four pieces against two icons and two helper
  // dummies, and a product index one past the end of its list.
  ObjectRef MakeCustomer() {
    ObjectTemplate product{.name = "Tall"};
    product.With<ProductManager>([](ProductManager& p) {
      p.totalIngredients = 4;
      p.ingredientsIDs = {1, 2, 1, 2};
    });
    std::vector<TemplateRef> icons;
    for (const char* name : {"icon1", "icon2"}) {
      ObjectTemplate icon{.name = name};
      icon.look = Look{.picture = name};
      icons.push_back(MakeTemplate(icon));
    }
    ObjectTemplate bubble{.name = "bubble"};
    bubble.Child(ObjectTemplate{.name = "positionDummy"});
    bubble.Child(ObjectTemplate{.name = "helperIngredientDummy0"});
    bubble.Child(ObjectTemplate{.name = "helperIngredientDummy1"});
    ObjectTemplate customer{.name = "Customer", .tag = "customer"};
    customer.Child(bubble);
    customer.With<CustomerController>([&](CustomerController& c) {
      c.customerNeeds = 1;  // a set product is kept as it is: index 1 of a list of one
      c.availableProducts = {MakeTemplate(product)};
      c.availableIngredients = icons;
    });
    return Instantiate(customer, {-11, 0.8f, 0.2f});
  }
};

TEST_F(ShortBubble, ShowsTheFirstIconsAndKeepsTheWholeRecipe) {
  ObjectRef customer = MakeCustomer();
  auto* c = customer->GetComponent<CustomerController>();
  EXPECT_EQ(c->customerNeeds, 0);
  // No frame has run since Instantiate, so the recipe must already be copied, with all four pieces
  // although only two get an icon.
  EXPECT_EQ(c->productIngredientsIDs, (std::vector<int>{1, 2, 1, 2}));
  ASSERT_EQ(c->helperIngredients.size(), 2u);
  EXPECT_EQ(c->helperIngredients[0]->name, "helperIngredient #0");
  EXPECT_EQ(c->helperIngredients[1]->look->picture, "icon2");
  const std::vector<std::string> log = TakeLogLines();
  // Comparing the whole list fixes the order and rules out extra lines. Index 1 means product 2,
  // which is clamped first, so the recipe line already speaks of product 1.
  EXPECT_EQ(log, (std::vector<std::string>{
                     "product 2 not in the customer template's list of 1; using 1",
                     "recipe of product 1 has 4 pieces but the customer template has 2 helper "
                     "slots; showing the first 2"}));
  Frames(3);  // and it carries on walking
  EXPECT_GT(customer->Position().x, -11);
}

}  // namespace
}  // namespace sp::testing
