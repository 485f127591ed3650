// Product record.
#include "kitchen/product_manager.h"

namespace sp {

// Shows a product's price and recipe to a visitor under fixed field names.
void ProductManager::Fields(FieldVisitor& v) {
  v.Field("price", price);
  v.Field("totalIngredients", totalIngredients);
  v.Field("ingredientsIDs", ingredientsIDs);
}

}  // namespace sp
