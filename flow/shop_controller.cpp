// The upgrade shop: owned items, purchase, pop-ups and the way back.
#include "flow/shop_controller.h"

#include <charconv>

#include "flow/common/play_sfx.h"
#include "flow/common/press_animation.h"
#include "flow/common/tap_handler.h"
#include "flow/shop_item_properties.h"
#include "services/game_data.h"
#include "services/j_ads_bridge.h"
#include "services/progress_reports.h"

namespace sp {
namespace {

// Step starts tapManager on each frame while canTap is set, and tapManager sends the tapped
// control's name to a purchase, a pop-up or the way back. A purchase goes through Buy, which
// changes the store, and then reloads the scene, so Created redraws the balance and the owned
// items from the store. The static popup flag carries the success message across that reload.
constexpr double kLeaveDelay = 1;  // seconds between a tap and the scene change
constexpr std::string_view kItemWord = "shopItem-";
const Color kOwnedColor{0, 1, 0, 1};

// N of an item name "shopItem-" + N; 0 for any other name.
int ItemNumber(std::string_view name) {
  if (!name.starts_with(kItemWord)) return 0;
  name.remove_prefix(kItemWord.size());
  int number = 0;
  // The number must fill the rest of the name: "shopItem-2" gives 2, while "shopItem-",
  // "shopItem-2b" and a number too large for int give 0. A minus sign is accepted here, which is
  // why tapManager also asks for a number above 0.
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  return error == std::errc() && end == name.data() + name.size() ? number : 0;
}

}  // namespace

void ShopController::Created() {
  availableMoney = Prefs().GetInt(GameData::kPlayerMoney, 0);
  if (GameObject* label = playerMoney.get(); label && label->label)
    label->label->text = "Coins: " + std::to_string(availableMoney);
  for (ObjectRef item : totalItemsForSale) {
    GameObject* o = item.get();
    auto* properties = o ? o->GetComponent<ShopItemProperties>() : nullptr;
    // Empty references and objects without properties are passed over, so the list may have gaps.
    if (!properties) continue;
    if (!GameData::IsIntFlagSet(GameData::ShopItemKey(properties->itemIndex))) continue;
    if (o->look) o->look->color = kOwnedColor;
    // With its collider off an owned item no longer takes hits; its colour shows the player why.
    if (o->collider) o->collider->enabled = false;
  }
  // Set by the purchase that caused this reload, and kept until the player closes the pop-up.
  if (popup) SetActive(successfullyunlockPopup, true);
}

void ShopController::Started() {
  JAdsBridge::ShowAdAt("upgrade", {0.55f, 0.55f});
}

void ShopController::Step() {
  if (canTap) StartRoutine(tapManager());
}

Routine ShopController::tapManager() {
  hitInfo = TapHandler::TappedControl();
  GameObject* hit = hitInfo.get();
  if (!hit) co_return;
  Log("ButtonName =" + hit->name);
  if (const int number = ItemNumber(hit->name); number > 0) {
    StartRoutine(buyItem(hitInfo, number));
  } else if (hit->name == "closepopupcoins") {
    SetActive(insufficientcoinsPopup, false);
  } else if (hit->name == "closepopup") {
    // Clearing the flag as well as hiding the pop-up keeps it from coming back the next time the
    // shop is created.
    popup = false;
    SetActive(successfullyunlockPopup, false);
  } else if (hit->name == "BackButton") {
    StartRoutine(goBack(hitInfo));
  }
}

Routine ShopController::buyItem(ObjectRef item, int number) {
  auto* properties = item->GetComponent<ShopItemProperties>();
  if (!properties) {
    Log(item->name + " has no ShopItemProperties; nothing to buy");
    co_return;
  }
  const Purchase outcome = Buy(*properties, number);
  if (outcome == Purchase::kRefused) SetActive(insufficientcoinsPopup, true);
  // A purchase that was not saved ends here too, without the pop-up for too few coins.
  if (outcome != Purchase::kBought) co_return;
  StartRoutine(animateButton(item));
  saveName = GameData::ShopItemKey(properties->itemIndex);
  ProgressReports::UpgradeBought();
  playSfx(coinsCheckout);
  // Must come before the reload, since the new scene's Created reads the flag set here.
  ShowPopUp();
  // Leaves a second for the press animation and the checkout sound before the scene is replaced.
  co_await WaitSeconds{kLeaveDelay};
  ReloadScene();
}

// Checks and pays in one step of the store, from what it holds now: another copy of the game
// may have spent the money since the shop opened. A purchase that could not be saved is not
// made; the store tells the player.
ShopController::Purchase ShopController::Buy(const ShopItemProperties& item, int number) {
  PrefStore& prefs = Prefs();
  bool affordable = false;
  // The check and both writes share one transaction, so the payment and the ownership mark belong
  // together. With 500 in the store and a price of 300, it writes 200 and sets the item's key to
  // 1.
  const bool saved = prefs.Transact([&] {
    availableMoney = prefs.GetInt(GameData::kPlayerMoney, 0);
    affordable =
        availableMoney >= item.itemPrice && prefs.GetInt(GameData::ShopItemKey(number), 0) == 0;
    // Returning before the first write leaves money and ownership as they were.
    if (!affordable) return;
    prefs.SetInt(GameData::kPlayerMoney, availableMoney - item.itemPrice);
    prefs.SetInt(GameData::ShopItemKey(item.itemIndex), 1);
  });
  if (!saved) {
    // The amount read inside the transaction may no longer hold, so it is taken from the store
    // again.
    availableMoney = prefs.GetInt(GameData::kPlayerMoney, 0);
    return Purchase::kNotSaved;
  }
  if (!affordable) return Purchase::kRefused;
  // Inside the transaction availableMoney kept the balance before payment; the price comes off
  // only once the save has succeeded, so the member matches the store.
  availableMoney -= item.itemPrice;
  return Purchase::kBought;
}

Routine ShopController::goBack(ObjectRef button) {
  playSfx(tapSfx);
  StartRoutine(animateButton(button));
  co_await WaitSeconds{kLeaveDelay};
  LoadScene("Menu-qz");
  Log("back");
}

Routine ShopController::animateButton(ObjectRef _btn) {
  // The address of canTap gives the animation access to the flag that Step tests before it handles
  // taps.
  return PressAnimation::Play(_btn, buttonAnimationSpeed, &canTap);
}

void ShopController::playSfx(const std::string& _clip) {
  PlaySfx(gameObject(), _clip);
}

void ShopController::ReloadScene() {
  // Loading the active scene by name runs Created again, which is what refreshes the label and the
  // item colours.
  LoadScene(ActiveSceneName());
}

void ShopController::ShowPopUp() {
  popup = true;
  SetActive(successfullyunlockPopup, true);
}

void ShopController::Fields(FieldVisitor& v) {
  v.Field("buttonAnimationSpeed", buttonAnimationSpeed);
  v.Field("canTap", canTap);
  v.Field("coinsCheckout", coinsCheckout);
  v.Field("tapSfx", tapSfx);
  v.Field("playerMoney", playerMoney);
  v.Field("availableMoney", availableMoney);
  v.Field("totalItemsForSale", totalItemsForSale);
  v.Field("insufficientcoinsPopup", insufficientcoinsPopup);
  v.Field("successfullyunlockPopup", successfullyunlockPopup);
  v.Field("hitInfo", hitInfo);
  v.Field("saveName", saveName);
}

void ShopController::RegisterClassState() {
  // A static member outlives scene loads, so it has to be cleared explicitly when a run begins.
  popup = false;  // a fresh run
  RegisterStatics(kClassName, [](FieldVisitor& v) { v.Field("popup", ShopController::popup); });
}

}  // namespace sp
