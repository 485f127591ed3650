// ShopController: the upgrade shop, "Shop-qz". Buys the three kitchen
// upgrades with the player's money.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace sp {

class ShopItemProperties;

class ShopController : public ComponentOf<ShopController> {
 public:
  static constexpr const char* kClassName = "ShopController";

  float buttonAnimationSpeed = 9;
  bool canTap = true;                        // the tap handler runs this frame
  std::string coinsCheckout;                 // clip id: purchase
  std::string tapSfx;                        // clip id: tap
  ObjectRef playerMoney;                     // money label
  int availableMoney = 0;                    // "PlayerMoney" as known to the shop
  std::vector<ObjectRef> totalItemsForSale;  // each with a ShopItemProperties
  ObjectRef insufficientcoinsPopup;
  ObjectRef successfullyunlockPopup;
  ObjectRef hitInfo;     // the last tap's hit
  std::string saveName;  // the ownership key written by the last purchase

  // The success pop-up is to be shown; outlives the reload after a purchase.
  static inline bool popup = false;

  void Created() override;
  void Started() override;
  void Step() override;
  void Fields(FieldVisitor& v) override;
  static void RegisterClassState();  // shows `popup` in the dump; a fresh run clears it

  Routine tapManager();
  Routine animateButton(ObjectRef _btn);
  void playSfx(const std::string& _clip);
  void ReloadScene();
  void ShowPopUp();

 private:
  enum class Purchase { kBought, kRefused, kNotSaved };
  Routine buyItem(ObjectRef item, int number);
  Purchase Buy(const ShopItemProperties& item, int number);
  Routine goBack(ObjectRef button);
};

}  // namespace sp
