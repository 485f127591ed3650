// The upgrade shop: purchases at the price and below it, owned items, and the
// success pop-up across visits within one run.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "flow/shop_item_properties.h"
#include "tests/screens/screens_fixture.h"

namespace sp::testing {
namespace {

// Prices are read from the running scene, so the tests hold for any positive price the shop sets.
class Shop : public ScreensTest {
 protected:
  // The item's price as the shop scene sets it.
  int PriceOf(int item) {
    // Loading the shop replaces the current scene. Callers therefore ask for the price first, then
    // set the money and load the shop again. A missing item or component gives -1.
    Dump("load Shop-qz\n");
    ObjectRef o = FindByName(ItemName(item));
    auto* properties = o ? o->GetComponent<ShopItemProperties>() : nullptr;
    return properties ? properties->itemPrice : -1;
  }
  static std::string ItemName(int item) { return "shopItem-" + std::to_string(item); }
};

TEST_F(Shop, PriceTagsAndMoneyLabel) {
  prefs().SetInt("PlayerMoney", 75);
  const auto d = Dump("load Shop-qz\n");
  EXPECT_EQ(LabelOf(d, "PlayerMoney"), "Coins: 75");
  for (int item = 1; item <= 3; ++item)
    EXPECT_EQ(LabelOf(d, "PriceTag-" + std::to_string(item)), "$" + std::to_string(PriceOf(item)));
}

// The purse holds exactly the price, the smallest sum that buys, so the balance must end at 0 and
// not be refused.
TEST_F(Shop, PurchaseAtExactlyThePriceLeavesZeroAndOwnsTheItem) {
  for (int item = 1; item <= 3; ++item) {
    SCOPED_TRACE(item);
    // Forgets the item bought in the previous turn, so that only the current one is owned when the
    // other colliders are checked below.
    FreshInstall();
    const int price = PriceOf(item);
    // Stops at the -1 of a missing item as well as at a free one, since either would make the
    // purse below meaningless.
    ASSERT_GT(price, 0);
    prefs().SetInt("PlayerMoney", price);
    auto d = Dump("load Shop-qz\ntap " + ItemName(item) + "\n");
    EXPECT_EQ(PrefOf(d, "PlayerMoney"), 0);
    EXPECT_EQ(PrefOf(d, ItemName(item)), 1);
    EXPECT_TRUE(IsActive(d, "SuccessPopup"));
    EXPECT_FALSE(IsActive(d, "InsufficientCoinsPopup"));
    EXPECT_EQ(LabelOf(d, "PlayerMoney"), "Coins: " + std::to_string(price));  // until the reload
    EXPECT_TRUE(LogHas(d, "ButtonName =" + ItemName(item)));
    EXPECT_EQ(FieldOf(d, "ShopController", "ShopController", "saveName"), ItemName(item));

    // The purchase reloads the scene after about a second. Only then do the money label, the green
    // colour and the switched-off collider follow the stored values, while the pop-up has to
    // outlive the reload.
    d = Dump("step 1.05\n");  // the reloaded shop
    EXPECT_EQ(d["scene"], "Shop-qz");
    EXPECT_EQ(LabelOf(d, "PlayerMoney"), "Coins: 0");
    EXPECT_EQ(Object(d, ItemName(item))["color"], nlohmann::json({0.0, 1.0, 0.0, 1.0}));
    EXPECT_FALSE(FindByName(ItemName(item))->collider->enabled);
    EXPECT_TRUE(IsActive(d, "SuccessPopup"));
    for (int other = 1; other <= 3; ++other) {
      if (other != item) {
        EXPECT_TRUE(FindByName(ItemName(other))->collider->enabled);
      }
    }
  }
}

// One coin short is the nearest case to a sale: the balance stays at price - 1 and no ownership
// entry is written, not even a 0.
TEST_F(Shop, PurchaseOneBelowThePriceIsRefused) {
  for (int item = 1; item <= 3; ++item) {
    SCOPED_TRACE(item);
    FreshInstall();
    const int price = PriceOf(item);
    prefs().SetInt("PlayerMoney", price - 1);
    auto d = Dump("load Shop-qz\ntap " + ItemName(item) + "\nstep 1.1\n");
    EXPECT_EQ(d["scene"], "Shop-qz");
    EXPECT_TRUE(IsActive(d, "InsufficientCoinsPopup"));
    EXPECT_FALSE(IsActive(d, "SuccessPopup"));
    EXPECT_EQ(PrefOf(d, "PlayerMoney"), price - 1);
    EXPECT_TRUE(PrefOf(d, ItemName(item)).is_null());
    EXPECT_EQ(FieldOf(d, "ShopController", "ShopController", "availableMoney"), price - 1);
    d = Dump("tap closepopupcoins\n");
    EXPECT_FALSE(IsActive(d, "InsufficientCoinsPopup"));
  }
}

// An owned item is green and lets the tap through on every later visit; one
// bought in this visit is refused until the reload.
TEST_F(Shop, OwnedItemCannotBeBoughtAgain) {
  prefs().SetInt("shopItem-2", 1);
  prefs().SetInt("PlayerMoney", 100000);
  // The second visit shows that the look and the collider are set from the preference at each
  // load, not just once.
  for (int visit = 0; visit < 2; ++visit) {
    auto d = Dump("load Shop-qz\ntap shopItem-2\nstep 1.1\n");
    EXPECT_EQ(Object(d, "shopItem-2")["color"], nlohmann::json({0.0, 1.0, 0.0, 1.0}));
    EXPECT_EQ(PrefOf(d, "PlayerMoney"), 100000);
    // This pop-up would show that the tap had reached the shop and been refused, so its absence
    // means that the item let the tap through.
    EXPECT_FALSE(IsActive(d, "InsufficientCoinsPopup"));
  }
  const int price = PriceOf(1);
  // Half a second is too short for the reload, so the item's collider is still on and the second
  // tap reaches the shop. The money must fall by one price, not two.
  auto d = Dump("load Shop-qz\ntap shopItem-1\nstep 0.5\ntap shopItem-1\n");
  EXPECT_EQ(PrefOf(d, "PlayerMoney"), 100000 - price);
  EXPECT_TRUE(IsActive(d, "InsufficientCoinsPopup"));
}

// The open pop-up is remembered in the static `popup`, which outlives scene loads. Leaving through
// the menu therefore keeps it, and only closing it sets the flag back.
TEST_F(Shop, SuccessPopUpStaysUntilClosedWithinOneRun) {
  prefs().SetInt("PlayerMoney", PriceOf(1));
  auto d = Dump("load Shop-qz\ntap shopItem-1\nstep 1.1\ntap BackButton\nstep 1.1\n");
  ASSERT_EQ(d["scene"], "Menu-qz");
  d = Dump("tap Button-03\nstep 1.1\n");  // not closed: shown again
  ASSERT_EQ(d["scene"], "Shop-qz");
  EXPECT_TRUE(IsActive(d, "SuccessPopup"));
  EXPECT_EQ(StaticOf(d, "ShopController", "popup"), true);

  d = Dump("tap closepopup\n");
  EXPECT_FALSE(IsActive(d, "SuccessPopup"));
  EXPECT_EQ(StaticOf(d, "ShopController", "popup"), false);
  d = Dump("load Menu-qz\nload Shop-qz\n");
  EXPECT_FALSE(IsActive(d, "SuccessPopup"));
}

// The flag belongs to the run and is not stored, so a relaunch drops it although the purchase
// itself stays in the preferences.
TEST_F(Shop, RestartClearsTheSuccessPopUp) {
  prefs().SetInt("PlayerMoney", PriceOf(1));
  ASSERT_TRUE(IsActive(Dump("load Shop-qz\ntap shopItem-1\nstep 1.1\n"), "SuccessPopup"));
  Relaunch();
  EXPECT_FALSE(IsActive(Dump("load Shop-qz\n"), "SuccessPopup"));
}

}  // namespace
}  // namespace sp::testing
