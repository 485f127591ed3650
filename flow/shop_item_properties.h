// ShopItemProperties: one upgrade on sale in the shop.
#pragma once

#include "engine/engine.h"

namespace sp {

// Its object is named "shopItem-" + itemIndex and carries a box collider.
class ShopItemProperties : public ComponentOf<ShopItemProperties> {
 public:
  static constexpr const char* kClassName = "ShopItemProperties";

  int itemIndex = 0;   // upgrade number, 1 to 3
  int itemPrice = 0;   // in player money
  ObjectRef priceTag;  // label showing the price

  void Created() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace sp
