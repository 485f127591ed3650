// The kitchen layout of Game-qz: the products and their recipes, the customer
// templates, the ingredient dispensers, the serving plate and the trash bin.
// Data only.
//
// The view is 17.8 x 10 units at 16:9. Customers stand at y 0.55 on the
// seats with their bubbles above; the counter fills the lower half: three
// dispensers at each end of the bottom row, the plate in the middle, the bin
// to its left, out of the plate's reach at rest and far from the customers.
#include "scenes/kitchen_layout.h"

#include <array>
#include <string>
#include <vector>

#include "flow/text_mesh_controller.h"
#include "kitchen/customer_controller.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/main_game_controller.h"
#include "kitchen/plate_controller.h"
#include "kitchen/product_manager.h"
#include "kitchen/product_mover.h"
#include "kitchen/trash_bin_controller.h"

namespace sp {
namespace {

// --- ingredients --------------------------------------------------------------------

struct Ingredient {
  const char* name;     // template and piece name
  const char* picture;  // the piece
  bool raw;             // cooked on the grill first
  float dispenserX;
};

// Entry i is ingredient id i + 1.
constexpr std::array<Ingredient, 6> kIngredients{{
    {"BunBottom", "bun_bottom", false, -8.0f},
    {"Patty", "patty_raw", true, -6.5f},
    {"Cheese", "cheese", false, -5.0f},
    {"Lettuce", "lettuce", false, 5.0f},
    {"Tomato", "tomato", false, 6.5f},
    {"BunTop", "bun_top", false, 8.0f},
}};
constexpr float kDispenserY = -4.1f;
constexpr Vec2 kDispenserSize{1.3f, 1.3f};

// A piece's picture is drawn at the pieces' scale (0.17 x 0.135), so 10 x 10
// gives a piece of 1.7 x 1.35 units.
constexpr Vec2 kPieceLookSize{10, 10};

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

ObjectTemplate ProductTemplate(int number, const std::vector<int>& recipe) {
  ObjectTemplate t{.name = "Product" + std::to_string(number)};
  t.look = Look{.picture = "product_" + std::to_string(number), .size = {10, 10}};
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

// The bubble is drawn at x scale 0.75; the bars' foreground is as wide as
// the background, shrinking towards its left end.
ObjectTemplate Bubble() {
  ObjectTemplate bubble{
      .name = "bubble", .position = {0, 2.45f, -0.3f}, .scale = {0.75f, 0.75f, 1}};
  bubble.look = Look{.picture = "bubble", .size = {3, 2.6f}};
  bubble.Child(Anchor("positionDummy", {0, 0.35f, -0.05f}));
  for (int i = 0; i < kHelperSlots; ++i)
    bubble.Child(Anchor("helperIngredientDummy" + std::to_string(i),
                        {-1.25f + 0.5f * static_cast<float>(i), -0.75f, -0.05f}));
  return bubble;
}

ObjectTemplate PatienceBar() {
  ObjectTemplate background{
      .name = "patienceBarBG", .position = {0, 1.3f, -0.1f}, .scale = {0.7f, 1, 1}};
  background.look = Look{.picture = "patience_bar_bg", .size = {2.1f, 0.22f}};
  ObjectTemplate foreground{.name = "patienceBarFG", .position = {0, 0, -0.01f}};
  foreground.look = Look{.picture = "patience_bar_fg", .size = {2.1f, 0.16f}};
  background.Child(foreground);
  return background;
}

TemplateRef CustomerTemplate(int look, const std::vector<TemplateRef>& products,
                             const std::vector<TemplateRef>& icons, const TemplateRef& moneyLabel) {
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

}  // namespace

void AddKitchenStations(MainGameController& controller) {
  const TemplateRef moneyLabel = MakeTemplate(MoneyLabel());

  std::vector<TemplateRef> pieces;
  for (const Ingredient& ingredient : kIngredients)
    pieces.push_back(MakeTemplate(IngredientTemplate(ingredient, moneyLabel)));
  std::vector<TemplateRef> icons;
  for (size_t id = 1; id <= kIngredients.size(); ++id)
    icons.push_back(MakeTemplate(IconTemplate(static_cast<int>(id))));
  std::vector<TemplateRef> products;
  for (size_t i = 0; i < Recipes().size(); ++i)
    products.push_back(MakeTemplate(ProductTemplate(static_cast<int>(i) + 1, Recipes()[i])));

  AddPlate(moneyLabel);
  AddTrashBin();
  AddDispensers(pieces);

  controller.customers.clear();
  for (int look = 1; look <= kCustomerLooks; ++look)
    controller.customers.push_back(CustomerTemplate(look, products, icons, moneyLabel));
}

}  // namespace sp
