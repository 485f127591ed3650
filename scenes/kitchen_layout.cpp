// The kitchen layout of Game-qz: the products and their recipes, the drinks,
// the customer templates, the ingredient and drink dispensers, the serving
// plate, the trash bin, the grill, the coffee maker and the candy jar. Data
// only.
//
// The view is 17.8 x 10 units at 16:9. Customers stand at y 0.55 on the
// seats with their bubbles above; the counter fills the lower half: three
// dispensers at each end of the bottom row (the corners stay free for other
// controls), the plate in the middle, the bin to its left, out of the
// plate's reach at rest and far from the customers.
// The middle row holds the candy jar and the grill on the left, the coffee
// maker and the three drink dispensers on the right, all more than 2 below
// the customers so that nothing resting there is in a customer's reach.
#include "scenes/kitchen_layout.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "flow/text_mesh_controller.h"
#include "kitchen/candy_controller.h"
#include "kitchen/candy_mover.h"
#include "kitchen/coffee_maker_controller.h"
#include "kitchen/customer_controller.h"
#include "kitchen/first_level_guide.h"
#include "kitchen/grill_controller.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/main_game_controller.h"
#include "kitchen/plate_controller.h"
#include "kitchen/product_manager.h"
#include "kitchen/product_mover.h"
#include "kitchen/side_request_mover.h"
#include "kitchen/side_requests_controller.h"
#include "kitchen/trash_bin_controller.h"

namespace sp {
namespace {

// --- ingredients --------------------------------------------------------------------

struct Ingredient {
  const char* name;     // template and piece name
  const char* title;    // as a tip names it
  const char* picture;  // the piece
  bool raw;             // cooked on the grill first
  float dispenserX;
};

// Entry i is ingredient id i + 1.
constexpr std::array<Ingredient, 6> kIngredients{{
    {"BunBottom", "bottom bun", "bun_bottom", false, -7.2f},
    {"Patty", "patty", "patty_raw", true, -5.8f},
    {"Cheese", "cheese", "cheese", false, -4.4f},
    {"Lettuce", "lettuce", "lettuce", false, 4.4f},
    {"Tomato", "tomato", "tomato", false, 5.8f},
    {"BunTop", "top bun", "bun_top", false, 7.2f},
}};
constexpr float kDispenserY = -4.1f;
constexpr Vec2 kDispenserSize{1.3f, 1.3f};

// A piece's picture is drawn at the pieces' scale (0.17 x 0.135), so 10 x 10
// gives a piece of 1.7 x 1.35 units.
constexpr Vec2 kPieceLookSize{10, 10};

// --- drinks ------------------------------------------------------------------------

struct Drink {
  const char* name;     // template and drink name
  const char* picture;  // also the dispenser's
  bool brewed;          // made in the coffee maker first
  float dispenserX;
};

// Entry i is drink id i + 1: what a customer's side request i names.
constexpr std::array<Drink, 3> kDrinks{{
    {"Cola", "cola", false, 5.2f},
    {"Juice", "juice", false, 6.6f},
    {"Coffee", "coffee", true, 8.0f},
}};
constexpr float kDrinkDispenserY = -2.0f;
constexpr Vec2 kDrinkDispenserSize{1.2f, 1.2f};
constexpr Vec2 kDrinkSize{1.1f, 1.1f};
const std::vector<int> kDrinkLooks{0, 1};  // unbrewed, finished

// --- products ----------------------------------------------------------------------

// Product number n is entry n - 1, by rising recipe length. Ids: 1 bun bottom,
// 2 patty, 3 cheese, 4 lettuce, 5 tomato, 6 bun top.
const std::vector<std::vector<int>>& Recipes() {
  static const std::vector<std::vector<int>> recipes{
      {1, 2, 6},       {1, 2, 3, 6},       {1, 4, 2, 6},       {1, 2, 3, 5, 6},
      {1, 4, 2, 5, 6}, {1, 4, 2, 3, 5, 6}, {1, 2, 3, 2, 3, 6}, {1, 4, 5, 2, 3, 6},
  };
  return recipes;
}

// --- customers ---------------------------------------------------------------------

constexpr int kCustomerLooks = 4;
// The order picture is drawn at scale (0.18, 0.13): 1.26 x 0.91 in the bubble.
constexpr Vec2 kProductLookSize{7, 7};
constexpr int kHelperSlots = 6;  // the plate's capacity: no recipe is longer
constexpr const char* kMoods[] = {"waiting", "impatient", "served", "angry"};

// --- plate and bin -----------------------------------------------------------------

constexpr Vec3 kPlateAt{0, -3.4f, 0};
constexpr Vec3 kTrashBinAt{-2.9f, -3.9f, 0};

ObjectTemplate MoneyLabel() {
  ObjectTemplate t{.name = "money3dText"};
  t.label = Label{.text = "", .size = 0.5f, .color = {1, 0.85f, 0.2f, 1}};
  t.With<TextMeshController>();
  return t;
}

ObjectTemplate IngredientTemplate(const Ingredient& ingredient, const TemplateRef& moneyLabel) {
  ObjectTemplate t{.name = ingredient.name};
  t.look = Look{.picture = ingredient.picture, .size = kPieceLookSize};
  t.collider = BoxCollider{.size = kPieceLookSize};
  t.With<ProductMover>([&](ProductMover& m) {
    if (ingredient.raw) m.beforeAfterMat = {"patty_raw", "patty_cooked", "patty_burned"};
    m.money3dText = moneyLabel;
  });
  return t;
}

ObjectTemplate DrinkTemplate(const Drink& drink) {
  ObjectTemplate t{.name = drink.name};
  t.look = Look{.picture = drink.picture, .size = kDrinkSize};
  t.collider = BoxCollider{.size = kDrinkSize};
  t.With<SideRequestMover>([&](SideRequestMover& m) {
    if (drink.brewed) m.beforeAfterMat = kDrinkLooks;
  });
  return t;
}

ObjectTemplate ProductTemplate(int number, const std::vector<int>& recipe) {
  ObjectTemplate t{.name = "Product" + std::to_string(number)};
  t.look = Look{.picture = "product_" + std::to_string(number), .size = kProductLookSize};
  t.With<ProductManager>([&](ProductManager& p) {
    p.totalIngredients = static_cast<int>(recipe.size());
    p.ingredientsIDs = recipe;
  });
  return t;
}

ObjectTemplate IconTemplate(int id) {
  ObjectTemplate t{.name = "IngredientIcon" + std::to_string(id), .scale = {0.45f, 0.45f, 1}};
  t.look = Look{.picture = "ing_icon_" + std::to_string(id)};
  return t;
}

ObjectTemplate Anchor(std::string name, Vec3 at) {
  return ObjectTemplate{.name = std::move(name), .position = at};
}

// The bubble is drawn at x scale 0.75 (its leave animation starts there) and
// y scale 0.85, so that it fits between the patience bar and the top
// displays. Inside its body (local x within 1.3, y from -0.77 to 1.22) the
// order picture stands on the left, lifted when the drink takes the space
// under it, and the recipe icons rise in a column on the right, bottom
// piece first, like the burger they make.
ObjectTemplate Bubble() {
  ObjectTemplate bubble{
      .name = "bubble", .position = {0, 2.35f, -0.3f}, .scale = {0.75f, 0.85f, 1}};
  bubble.look = Look{.picture = "bubble", .size = {3, 2.9f}};
  bubble.Child(Anchor("positionDummy", {-0.35f, 0.4f, -0.05f}));
  for (int i = 0; i < kHelperSlots; ++i) {
    const float k = static_cast<float>(i);  // each icon a little nearer, over the one below
    bubble.Child(Anchor("helperIngredientDummy" + std::to_string(i),
                        {0.95f, -0.55f + 0.3f * k, -0.05f - 0.01f * k}));
  }
  return bubble;
}

// The bars' foreground is as wide as the background and shrinks towards its
// left end.
ObjectTemplate PatienceBar() {
  ObjectTemplate background{
      .name = "patienceBarBG", .position = {0, 1.2f, -0.1f}, .scale = {0.7f, 1, 1}};
  background.look = Look{.picture = "patience_bar_bg", .size = {2.1f, 0.22f}};
  ObjectTemplate foreground{.name = "patienceBarFG", .position = {0, 0, -0.01f}};
  foreground.look = Look{.picture = "patience_bar_fg", .size = {2.1f, 0.16f}};
  background.Child(foreground);
  return background;
}

TemplateRef CustomerTemplate(int look, const std::vector<TemplateRef>& products,
                             const std::vector<TemplateRef>& icons,
                             const std::vector<TemplateRef>& drinks,
                             const TemplateRef& moneyLabel) {
  const std::string prefix = "customer_" + std::to_string(look) + "_";
  ObjectTemplate t{.name = "Customer" + std::to_string(look), .tag = "customer"};
  t.look = Look{.picture = prefix + kMoods[0], .size = {1.5f, 2.2f}};
  t.sound = SoundSource{};
  t.Child(Bubble());
  t.Child(PatienceBar());
  t.With<CustomerController>([&](CustomerController& c) {
    for (const char* mood : kMoods) c.customerMoods.push_back(prefix + mood);
    c.orderIsOkSfx = "order_ok";
    c.orderIsNotOkSfx = "order_not_ok";
    c.receivedSomethingGoodSfx = "received_good";
    c.availableProducts = products;
    c.availableIngredients = icons;
    c.availableSideReqs = drinks;
    c.money3dText = moneyLabel;
  });
  return MakeTemplate(std::move(t));
}

// --- stations ------------------------------------------------------------------------

void AddDispensers(const std::vector<TemplateRef>& pieces) {
  for (size_t i = 0; i < kIngredients.size(); ++i) {
    const Ingredient& ingredient = kIngredients[i];
    ObjectTemplate t{.name = std::string(ingredient.name) + "Dispenser",
                     .tag = "ingredient",
                     .position = {ingredient.dispenserX, kDispenserY, 0}};
    t.look =
        Look{.picture = "dispenser_" + std::string(ingredient.picture), .size = kDispenserSize};
    t.collider = BoxCollider{.size = kDispenserSize};
    t.sound = SoundSource{};
    t.With<IngredientsController>([&](IngredientsController& d) {
      d.ingredientsArray = pieces;
      d.factoryID = static_cast<int>(i) + 1;
      d.needsProcess = ingredient.raw;
      d.itemPick = "item_pick";
    });
    Instantiate(t);
  }
}

void AddPlate(const TemplateRef& moneyLabel) {
  ObjectTemplate t{.name = "ServerPlate", .tag = "serverPlate", .position = kPlateAt};
  t.look = Look{.picture = "plate", .size = {2.2f, 0.6f}};
  t.collider = BoxCollider{.size = {2.2f, 1.2f}};
  t.sound = SoundSource{};
  t.With<PlateController>([&](PlateController& p) {
    p.trashSfx = "trash";
    p.money3dText = moneyLabel;
  });
  Instantiate(t);
}

void AddTrashBin() {
  ObjectTemplate t{.name = "TrashBin", .tag = "trashbin", .position = kTrashBinAt};
  t.look = Look{.picture = "trash_bin", .size = {1.3f, 1.6f}};
  t.sound = SoundSource{};
  t.With<TrashBinController>([](TrashBinController& b) {
    b.deleteSfx = "trash_delete";
    b.state = {"trash_bin", "trash_bin_open"};
  });
  Instantiate(t);
}

// Drink dispensers are named apart from their drinks, so a touch on one never
// counts for the other.
void AddDrinkDispensers(const std::vector<TemplateRef>& drinks) {
  for (size_t i = 0; i < kDrinks.size(); ++i) {
    const Drink& drink = kDrinks[i];
    ObjectTemplate t{.name = std::string(drink.name) + "Dispenser",
                     .tag = "sideRequest",
                     .position = {drink.dispenserX, kDrinkDispenserY, 0}};
    t.look = Look{.picture = drink.picture, .size = kDrinkDispenserSize};
    t.collider = BoxCollider{.size = kDrinkDispenserSize};
    t.sound = SoundSource{};
    t.With<SideRequestsController>([&](SideRequestsController& d) {
      d.needsProcess = drink.brewed;
      if (drink.brewed) d.beforeAfterMat = kDrinkLooks;
      d.sideRequestsArray = drinks;
      d.sideReqID = static_cast<int>(i) + 1;
      d.itemPick = "pickup";
    });
    Instantiate(t);
  }
}

// The newcomer's tips: a hand that points down at the next step with its line
// on a box above it, in front of the kitchen and behind the end and pause
// panels; "Skip tips" at the bottom, in the gap under the plate.
void AddFirstLevelGuide() {
  constexpr float kGuideZ = -2;
  auto guide = std::make_unique<FirstLevelGuide>();
  ObjectTemplate hand{.name = "GuideHand", .position = {0, 0, kGuideZ}, .rotation = 180};
  hand.look = Look{.picture = "icon_hand", .size = {0.9f, 0.9f}};
  guide->hand = Instantiate(hand);
  ObjectTemplate line{.name = "GuideLine", .position = {0, 0, kGuideZ}};
  // Narrow enough that a tip at the bin leaves the plate's stack in sight.
  line.look = Look{.picture = "panel_dark", .size = {5.4f, 0.95f}};
  ObjectTemplate text{.name = "GuideText", .position = {0, 0.02f, -0.05f}};
  text.label = Label{.text = "", .size = 0.28f, .maxWidth = 5};
  line.Child(text);
  guide->line = Instantiate(line);
  guide->lineHalfWidth = 2.7f;
  ObjectTemplate skip{.name = FirstLevelGuide::kSkipControl, .position = {0, -4.55f, kGuideZ}};
  skip.look = Look{.picture = "button_grey", .size = {2.2f, 0.6f}};
  skip.collider = BoxCollider{.size = {2.2f, 0.6f}};
  skip.label = Label{
      .text = "Skip tips", .size = 0.26f, .color = {0.24f, 0.17f, 0.14f, 1}, .maxWidth = 1.9f};
  guide->skipButton = Instantiate(skip);
  for (const Ingredient& ingredient : kIngredients) {
    guide->ingredientDispensers.push_back(FindByName(std::string(ingredient.name) + "Dispenser"));
    guide->ingredientNames.push_back(ingredient.title);
  }
  for (size_t i = 0; i < kDrinks.size(); ++i) {
    guide->drinkDispensers.push_back(FindByName(std::string(kDrinks[i].name) + "Dispenser"));
    if (kDrinks[i].brewed) guide->brewedDrink = static_cast<int>(i);
  }
  guide->grill = FindByName("Grill");
  guide->plate = FindByName("ServerPlate");
  guide->trashBin = FindByName("TrashBin");
  guide->coffeeMaker = FindByName("CoffeeMaker");
  guide->candyJar = FindByName("CandyJar");
  Instantiate(ObjectTemplate{.name = "FirstLevelGuide"})->Attach(std::move(guide));
}

// The stations below point at their own objects, so their controllers are
// configured first and then attached: Created sees the fields set.

// The grill's own picture is its status light.
void AddGrill() {
  ObjectTemplate t{.name = "Grill", .tag = "grill", .position = {-3.6f, -1.9f, 0}};
  t.look = Look{.picture = "grill", .size = {2.4f, 1.9f}};
  t.sound = SoundSource{};
  ObjectRef grill = Instantiate(t);
  auto g = std::make_unique<GrillController>();
  g->frySfx = "fry";
  g->readySfx = "ready";
  g->overburnSfx = "burn";
  g->lightGO = grill;
  g->statusMat = {0, 1, 2};
  grill->Attach(std::move(g));
}

void AddCoffeeMaker() {
  ObjectTemplate t{.name = "CoffeeMaker", .tag = "coffeeMaker", .position = {3.4f, -1.7f, 0}};
  t.look = Look{.picture = "coffee_maker", .size = {1.7f, 1.86f}};
  t.sound = SoundSource{};
  ObjectTemplate light{.name = "CoffeeLight", .position = {0.5f, 0.55f, -0.05f}};
  light.look = Look{.picture = "coffee_light", .size = {0.35f, 0.35f}};
  t.Child(light);
  ObjectTemplate pour{.name = "CoffeePour", .position = {0.15f, -0.05f, -0.05f}};
  pour.look = Look{.picture = "pour", .size = {0.2f, 0.5f}};
  t.Child(pour);
  ObjectRef machine = Instantiate(t);
  auto m = std::make_unique<CoffeeMakerController>();
  m->processSfx = "brew";
  m->lightGO = machine->FindChild("CoffeeLight");
  m->pourGO = machine->FindChild("CoffeePour");
  m->statusMat = {0, 1};
  machine->Attach(std::move(m));
}

ObjectTemplate CandyTemplate() {
  ObjectTemplate t{.name = "Candy"};
  t.look = Look{.picture = "candy", .size = {0.6f, 0.6f}};
  t.collider = BoxCollider{.size = {0.6f, 0.6f}};
  t.With<CandyMover>();
  return t;
}

// The jar's picture is its own; the stock text sits under it and the buy
// button, shown only when the jar is empty, beside it.
void AddCandyJar(const TemplateRef& moneyLabel) {
  ObjectTemplate t{.name = "CandyJar", .tag = "candy", .position = {-7.6f, -1.8f, 0}};
  t.look = Look{.picture = "candy_jar", .size = {1.2f, 1.5f}};
  t.collider = BoxCollider{.size = {1.2f, 1.5f}};
  t.sound = SoundSource{};
  ObjectTemplate count{.name = "CandyCount", .position = {0, -0.95f, -0.05f}};
  count.label = Label{.text = "x5", .size = 0.4f};
  t.Child(count);
  ObjectTemplate buy{.name = "BuyMoreCandy", .tag = "buyMoreCandy", .position = {1.6f, 0, -0.1f}};
  buy.look = Look{.picture = "button_buy", .size = {1.5f, 0.56f}};
  buy.collider = BoxCollider{.size = {1.5f, 0.56f}};
  buy.label = Label{.text = "Buy 5", .size = 0.28f};
  t.Child(buy);
  ObjectRef jar = Instantiate(t);
  auto c = std::make_unique<CandyController>();
  c->candyGO = MakeTemplate(CandyTemplate());
  c->ingameCandyIcon = jar;
  c->availableCandyText = jar->FindChild("CandyCount");
  c->buyMoreCandyBtn = jar->FindChild("BuyMoreCandy");
  c->moneyText = moneyLabel;
  c->itemPick = "candy";
  c->checkout = "checkout";
  jar->Attach(std::move(c));
}

}  // namespace

void AddKitchenStations(MainGameController& controller) {
  const TemplateRef moneyLabel = MakeTemplate(MoneyLabel());

  std::vector<TemplateRef> pieces;
  for (const Ingredient& ingredient : kIngredients)
    pieces.push_back(MakeTemplate(IngredientTemplate(ingredient, moneyLabel)));
  std::vector<TemplateRef> icons;
  for (size_t id = 1; id <= kIngredients.size(); ++id)
    icons.push_back(MakeTemplate(IconTemplate(static_cast<int>(id))));
  std::vector<TemplateRef> drinks;
  for (const Drink& drink : kDrinks) drinks.push_back(MakeTemplate(DrinkTemplate(drink)));
  std::vector<TemplateRef> products;
  for (size_t i = 0; i < Recipes().size(); ++i)
    products.push_back(MakeTemplate(ProductTemplate(static_cast<int>(i) + 1, Recipes()[i])));

  AddPlate(moneyLabel);
  AddTrashBin();
  AddDispensers(pieces);
  AddGrill();
  AddCoffeeMaker();
  AddDrinkDispensers(drinks);
  AddCandyJar(moneyLabel);

  controller.customers.clear();
  for (int look = 1; look <= kCustomerLooks; ++look)
    controller.customers.push_back(CustomerTemplate(look, products, icons, drinks, moneyLabel));
  AddFirstLevelGuide();
}

}  // namespace sp
