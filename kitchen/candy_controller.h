// The candy jar: a touch on it gives one candy to carry to a customer, whose
// patience is refilled. When the jar is empty its buy button trades money made
// in this game for five more. Hidden for the whole game where candy is not
// allowed.
#pragma once

#include <string>

#include "engine/engine.h"

namespace sp {

class CandyController : public ComponentOf<CandyController> {
 public:
  static constexpr const char* kClassName = "CandyController";

  // A candy is carried; customers measure their reach only while it is set.
  static inline bool canDeliverCandy = false;
  static inline int availableCandy = 5;  // candies left; 5 when the jar is made

  int candyPrice = 20;           // layout: price of one candy; five are bought at once
  TemplateRef candyGO;           // layout: the candy that is carried
  ObjectRef ingameCandyIcon;     // layout: jar picture, half transparent when empty
  ObjectRef availableCandyText;  // layout: "x" and the stock
  ObjectRef buyMoreCandyBtn;     // layout: tag "buyMoreCandy", shown only when empty
  TemplateRef moneyText;         // layout: floating label for the purchase cost
  float delayTime = 0.25f;       // seconds of pause after each candy
  bool canCreate = true;         // the pause has passed
  bool canBuyCandy = false;      // the jar is empty: the buy button is shown
  std::string itemPick;          // layout: clip ids
  std::string checkout;

  void Created() override;
  void Started() override;  // hides the jar where candy is not allowed
  void Step() override;
  void Fields(FieldVisitor& v) override;

  void managePlayerDrag();
  void createCandy();
  void updateAvailableCandies();
  Routine reactivate();
  void playSfx(const std::string& _sfx);

  // Shows the flag and the stock in the dump under "CandyController".
  static void RegisterClassState();

 private:
  void buyMoreCandy();
  void showStock();
};

}  // namespace sp
