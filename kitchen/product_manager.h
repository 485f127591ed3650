// A product (burger) on its template: the recipe a delivered plate is compared
// with, and the base of the price.
#pragma once

#include <vector>

#include "engine/engine.h"

namespace sp {

class ProductManager : public ComponentOf<ProductManager> {
 public:
  static constexpr const char* kClassName = "ProductManager";

  int price = 100;                  // base payment
  int totalIngredients = 0;         // pieces in the recipe
  std::vector<int> ingredientsIDs;  // ingredient ids in stacking order, bottom first; from 1

  void Fields(FieldVisitor& v) override;
};

}  // namespace sp
