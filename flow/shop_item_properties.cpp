// An upgrade on sale: its price tag.
#include "flow/shop_item_properties.h"

#include <string>

namespace sp {

void ShopItemProperties::Created() {
  GameObject* tag = priceTag.get();
  if (!tag) return;
  if (!tag->label) tag->label = Label{};
  tag->label->text = "$" + std::to_string(itemPrice);
}

void ShopItemProperties::Fields(FieldVisitor& v) {
  v.Field("itemIndex", itemIndex);
  v.Field("itemPrice", itemPrice);
  v.Field("priceTag", priceTag);
}

}  // namespace sp
