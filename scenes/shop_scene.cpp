// "Shop-qz": the three kitchen upgrades, bought once each with player money.
#include <array>
#include <string>

#include "flow/shop_controller.h"
#include "flow/shop_item_properties.h"
#include "scenes/screen_parts.h"
#include "scenes/screens.h"

namespace sp {
namespace {

constexpr Color kInk{0.3f, 0.16f, 0.08f, 1};

struct Upgrade {
  const char* title;
  const char* bonus;
  int price;
};

// Priced against the career prizes (100 at level 1, rising by 10 to 20 a
// level): the first is three early wins away, the second about a page of
// the map, the third about two pages.
constexpr std::array<Upgrade, 3> kUpgrades{{
    {"Flower Boxes", "+$2 a customer", 300},
    {"Jukebox", "+$5 a customer", 800},
    {"Neon Sign", "+$8 a customer", 1500},
}};

ObjectRef AddItem(int number, const Upgrade& upgrade) {
  const std::string n = std::to_string(number);
  const float x = -5.2f + 5.2f * static_cast<float>(number - 1);
  ObjectRef item = AddButton("shopItem-" + n, "shop_item_" + n, {x, 0.4f, 0}, {4, 4});
  AddText("ItemTitle-" + n, upgrade.title, {0, 2.5f, -0.05f}, 0.5f, item);
  // Dark on the stripes: white does not read on their light orange.
  AddText("ItemBonus-" + n, upgrade.bonus, {0, -2.4f, -0.05f}, 0.4f, item)->label->color = kInk;
  auto properties = std::make_unique<ShopItemProperties>();
  properties->itemIndex = number;
  properties->itemPrice = upgrade.price;
  properties->priceTag = AddText("PriceTag-" + n, "", {0, -3.1f, -0.05f}, 0.55f, item);
  properties->priceTag->label->color = kInk;
  item->Attach(std::move(properties));
  return item;
}

ObjectRef AddPopup(const std::string& name, const std::string& text, const std::string& close) {
  ObjectRef popup = AddPanel(name, {0, 0, kPanelZ}, {9, 5}, false);
  AddText(name + "Text", text, {0, 0.8f, kOnPanelZ}, 0.55f, popup)->label->maxWidth = 8;
  AddButton(close, "button_green", {0, -1.3f, kOnPanelZ}, {3, 1}, "OK", popup);
  return popup;
}

}  // namespace

void BuildShopScene() {
  AddScreenCamera();
  AddPicture("Background", "shop_background", {0, 0, kBackgroundZ}, {kScreenWidth, kScreenHeight});
  AddText("Title", "Upgrade Shop", {0, 4.1f, 0}, 0.9f);

  auto shop = std::make_unique<ShopController>();
  shop->playerMoney = AddText("PlayerMoney", "", {5.2f, 4.2f, 0}, 0.5f);
  shop->playerMoney->label->align = Label::Align::Left;
  AddPicture("MoneyIcon", "icon_money", {4.6f, 4.2f, 0}, {0.8f, 0.8f});
  for (int number = 1; number <= static_cast<int>(kUpgrades.size()); ++number)
    shop->totalItemsForSale.push_back(AddItem(number, kUpgrades[number - 1]));
  shop->insufficientcoinsPopup = AddPopup(
      "InsufficientCoinsPopup",
      "Not enough money for this upgrade.\nWin career levels for prize money.", "closepopupcoins");
  shop->successfullyunlockPopup =
      AddPopup("SuccessPopup", "Upgrade unlocked! It is in your kitchen now.", "closepopup");
  shop->coinsCheckout = "checkout";
  shop->tapSfx = "tap";

  AddBackButton(kMenuScene);

  AddController("ShopController")->Attach(std::move(shop));
}

}  // namespace sp
