// The career table: its shape, its curve and a winnable bound for every level,
// computed from the numbers of the real kitchen and shop.
#include "scenes/career_levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <vector>

#include "engine/engine.h"
#include "flow/shop_item_properties.h"
#include "kitchen/customer_controller.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/main_game_controller.h"
#include "kitchen/product_manager.h"
#include "tests/common/driver_session.h"
#include "tests/common/paced_autoplay.h"

namespace sp {
namespace {

// What a competent player needs per customer: a drag for every piece, one
// more for a raw piece (dispenser to grill, grill to plate), one for the
// plate and two for a brewed drink (everyone is assumed to want one), plus
// the grill time of every raw piece waited out in full.
constexpr double kSecondsPerDrag = 0.75;
constexpr double kGrillSeconds = 3;  // cooking time of a patty
constexpr int kDragsPerPlate = 1;
constexpr int kDragsPerDrink = 2;
// The goal must stay this far below what such a player earns.
constexpr double kHeadroom = 1.25;

struct Product {
  int price = 0;
  std::vector<int> recipe;
};

// Numbers measured in a running career game, not copied from the code.
struct Kitchen {
  double firstArrival = 0;  // game time of the first customer
  double arrivalGap = 0;    // between the first two customers
  double walkToFarthestSeat = 0;
  double patience = 0;
  std::vector<Product> products;  // product number n is entry n - 1
  std::set<int> rawIngredients;   // ids cooked on the grill first
};

Kitchen MeasureKitchen() {
  testing::DriverSession session;
  session.Run(
      "pref set gameMode text CAREER\n"
      "pref set careerAvailableTime int 600\n"
      "pref set careerGoalBallance int 100000\n"
      "pref set availableProducts int 1\n"
      "pref set careerProduct_0 int 1\n"
      "load Game-qz\n");
  Kitchen k;
  std::vector<CustomerController*> seen;
  for (int frame = 0; frame < 50 * 30 && seen.size() < 2; ++frame) {
    RunFrame(0.02);
    for (ObjectRef r : FindAllWithTag("customer"))
      if (auto* c = r->GetComponent<CustomerController>();
          c && std::find(seen.begin(), seen.end(), c) == seen.end())
        seen.push_back(c);
  }
  if (seen.size() < 2) return k;
  const CustomerController& first = *seen[0];
  k.firstArrival = first.creationTime;
  k.arrivalGap = seen[1]->creationTime - first.creationTime;
  k.patience = first.customerPatience;
  const MainGameController* game = MainGameController::_instance.get();
  if (game)
    for (Vec3 seat : game->seatPositions)
      k.walkToFarthestSeat =
          std::max(k.walkToFarthestSeat,
                   static_cast<double>((seat.x - first.startingPosition.x) / first.speed));
  for (const TemplateRef& tpl : first.availableProducts)
    for (const auto& c : tpl->components)
      if (auto* p = dynamic_cast<const ProductManager*>(c.get()))
        k.products.push_back({p->price, p->ingredientsIDs});
  for (ObjectRef r : FindAllWithTag("ingredient"))
    if (auto* d = r->GetComponent<IngredientsController>(); d && d->needsProcess)
      k.rawIngredients.insert(d->factoryID);
  return k;
}

const Kitchen& RealKitchen() {
  static const Kitchen kitchen = MeasureKitchen();
  return kitchen;
}

double WorkSeconds(const Kitchen& k, const Product& p) {
  const auto raw = std::count_if(p.recipe.begin(), p.recipe.end(),
                                 [&](int id) { return k.rawIngredients.contains(id); });
  const auto drags = static_cast<double>(p.recipe.size()) + static_cast<double>(raw) +
                     kDragsPerPlate + kDragsPerDrink;
  return drags * kSecondsPerDrag + static_cast<double>(raw) * kGrillSeconds;
}

TEST(CareerLevels, KitchenIsMeasured) {
  const Kitchen& k = RealKitchen();
  EXPECT_GT(k.firstArrival, 0);
  EXPECT_GT(k.arrivalGap, 0);
  EXPECT_GT(k.walkToFarthestSeat, 0);
  EXPECT_GT(k.patience, 0);
  EXPECT_EQ(static_cast<int>(k.products.size()), kCareerProductCount);
  EXPECT_FALSE(k.rawIngredients.empty());
}

TEST(CareerLevels, TableHasTwentyFourLevelsInOrderWithValidProducts) {
  for (int i = 0; i < kCareerLevelCount; ++i) {
    const CareerLevel& level = CareerLevels()[i];
    SCOPED_TRACE(level.levelID);
    EXPECT_EQ(level.levelID, i + 1);
    EXPECT_GT(level.careerGoalBallance, 0);
    EXPECT_GT(level.careerAvailableTime, 0);
    EXPECT_GT(level.levelPrize, 0);
    ASSERT_FALSE(level.availableProducts.empty());
    for (int product : level.availableProducts) {
      EXPECT_GE(product, 1);
      EXPECT_LE(product, kCareerProductCount);
    }
  }
}

// Prizes never fall, candy once switched on stays on, and no level brings
// more than one product the player has not built before.
TEST(CareerLevels, CurveRisesAndTeachesOneProductAtATime) {
  std::set<int> known;
  for (int i = 0; i < kCareerLevelCount; ++i) {
    const CareerLevel& level = CareerLevels()[i];
    SCOPED_TRACE(level.levelID);
    if (i > 0) {
      EXPECT_GE(level.levelPrize, CareerLevels()[i - 1].levelPrize);
      EXPECT_GE(level.canUseCandy, CareerLevels()[i - 1].canUseCandy);
    }
    int fresh = 0;
    for (int product : level.availableProducts) fresh += known.insert(product).second ? 1 : 0;
    EXPECT_LE(fresh, 1);
  }
  EXPECT_FALSE(CareerLevels()[0].canUseCandy);
  EXPECT_TRUE(CareerLevels()[kCareerLevelCount - 1].canUseCandy);
  EXPECT_EQ(static_cast<int>(known.size()), kCareerProductCount);
}

// Customers arrive every arrivalGap seconds from firstArrival; the player keeps
// pace when the level's average work fits in that gap (else the work sets the
// pace). Each customer is paid at the latest walk + longest work after it came
// in, and the win needs one whole second left. What that earns must clear the
// goal with headroom.
TEST(CareerLevels, EveryLevelIsWinnableByACompetentPlayer) {
  const Kitchen& k = RealKitchen();
  ASSERT_EQ(static_cast<int>(k.products.size()), kCareerProductCount);
  for (const CareerLevel& level : CareerLevels()) {
    SCOPED_TRACE(level.levelID);
    double total = 0, longest = 0;
    int cheapest = k.products[level.availableProducts[0] - 1].price;
    for (int number : level.availableProducts) {
      const Product& p = k.products[number - 1];
      const double work = WorkSeconds(k, p);
      total += work;
      longest = std::max(longest, work);
      cheapest = std::min(cheapest, p.price);
    }
    const double pace =
        std::max(k.arrivalGap, total / static_cast<double>(level.availableProducts.size()));
    const double servedAfter = k.walkToFarthestSeat + longest;
    ASSERT_LT(servedAfter, k.patience);
    const double lastArrival = level.careerAvailableTime - 1 - k.firstArrival - servedAfter;
    ASSERT_GE(lastArrival, 0);
    const double customers = std::floor(lastArrival / pace) + 1;
    const double payment = cheapest + std::nearbyint(k.patience - servedAfter);
    EXPECT_GE(customers * payment, kHeadroom * level.careerGoalBallance)
        << customers << " customers at " << payment;
  }
}

// The same player, the autoplayer at that pace: every level chosen on the map
// and played by pointer, burger and drink for each customer, is won in time.
class ScriptedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ScriptedLevel, IsWonInTime) {
  const CareerLevel& level = CareerLevels()[GetParam() - 1];
  testing::DriverSession session(nullptr, static_cast<uint64_t>(level.levelID));
  session.prefs.SetInt("userLevelAdvance", kCareerLevelCount);
  std::string script = "load LevelSelection-qz\nstep 0.2\n";
  for (int page = 1; page <= (level.levelID - 1) / kCareerLevelsPerPage; ++page)
    script += "tap ArrowNext\nstep 0.5\n";
  session.Run(script + "tap Level-" + std::to_string(level.levelID) + "\nstep 0.3\n");
  ASSERT_EQ(ActiveSceneName(), "Game-qz");
  testing::PlayUntilTheGameEnds(session, kSecondsPerDrag, level.levelID, level.careerAvailableTime);
  EXPECT_TRUE(MainGameController::gameIsFinished);
  EXPECT_GE(MainGameController::totalMoneyMade, level.careerGoalBallance);
  EXPECT_GT(MainGameController::gameTime, 0);
}

INSTANTIATE_TEST_SUITE_P(CareerLevels, ScriptedLevel, ::testing::Range(1, kCareerLevelCount + 1));

// The upgrades are worth saving for: the first costs more than one prize but
// no more than the first four, and all three are bought by the end of page 2.
TEST(CareerLevels, UpgradePricesMatchThePrizes) {
  testing::DriverSession session;
  session.Run("load Shop-qz\n");
  std::vector<int> prices;
  for (int n = 1; n <= 3; ++n) {
    ObjectRef item = FindByName("shopItem-" + std::to_string(n));
    ASSERT_TRUE(item);
    auto* properties = item->GetComponent<ShopItemProperties>();
    ASSERT_NE(properties, nullptr);
    prices.push_back(properties->itemPrice);
  }
  EXPECT_TRUE(std::is_sorted(prices.begin(), prices.end()));
  std::vector<int> earned;  // entry i: prizes of levels 1 to i + 1
  for (const CareerLevel& level : CareerLevels())
    earned.push_back((earned.empty() ? 0 : earned.back()) + level.levelPrize);
  EXPECT_GT(prices[0], earned[0]);
  EXPECT_LE(prices[0], earned[3]);
  EXPECT_LE(std::accumulate(prices.begin(), prices.end(), 0), earned[2 * kCareerLevelsPerPage - 1]);
}

}  // namespace
}  // namespace sp
