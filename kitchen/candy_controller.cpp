// Candy jar.
#include "kitchen/candy_controller.h"

#include "flow/common/play_sfx.h"
#include "flow/text_mesh_controller.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/kitchen_pointer.h"
#include "kitchen/main_game_controller.h"

namespace sp {

namespace {
constexpr int kStartingStock = 5;
constexpr int kCandiesPerPurchase = 5;
// A purchase needs more than this much money made, whatever the price.
constexpr int kPurchaseThreshold = 99;
constexpr Vec3 kCandyOffset{0, 0, -1};
constexpr Vec3 kCandyScale{1.3f, 1.3f, 0.001f};
constexpr Vec3 kMoneyTextOffset{3, 0, 0};
constexpr float kEmptyOpacity = 0.5f;
}  // namespace

void CandyController::Created() {
  // The flag and the stock are static and outlive the jar, so each new jar has to reset them;
  // otherwise it would open with whatever the one before had left.
  canDeliverCandy = false;
  availableCandy = kStartingStock;
  canCreate = true;
}

// The game controller has read the level record by now.
void CandyController::Started() {
  if (!MainGameController::canUseCandy) gameObject().SetActive(false);
}

// The button follows the stock one frame later: the stock decides canBuyCandy
// after the button has been shown or hidden.
void CandyController::Step() {
  managePlayerDrag();
  updateAvailableCandies();
  showStock();
}

void CandyController::managePlayerDrag() {
  if (!PointerPressed()) return;
  GameObject* hit = PointerPick().get();
  if (!hit) return;
  // With an empty jar or an item already in hand, a touch on the candy does nothing: the second
  // test looks for a different tag.
  if (hit->tag == "candy" && !IngredientsController::itemIsInHand && availableCandy > 0)
    createCandy();
  else if (hit->tag == "buyMoreCandy")
    buyMoreCandy();
}

void CandyController::buyMoreCandy() {
  // At the default price of 20 the cost is 5 * 20 = 100. A total of 99 is turned away here; a
  // total of 100 passes and ends at 0.
  if (MainGameController::totalMoneyMade <= kPurchaseThreshold) return;
  const int cost = kCandiesPerPurchase * candyPrice;
  Log("Bought 5 candy!");
  availableCandy += kCandiesPerPurchase;
  MainGameController::totalMoneyMade -= cost;
  playSfx(checkout);
  TextMeshController::Show(moneyText, gameObject().Position() + kMoneyTextOffset,
                           "-$" + std::to_string(cost));
}

void CandyController::createCandy() {
  // The stock is tested by the caller and not lowered here. CandyMover::checkCorrectPlacement()
  // takes one off when a customer gets the candy, so a dropped one costs nothing.
  if (!canCreate || MainGameController::gameIsFinished || !candyGO) return;
  ObjectRef candy = Instantiate(*candyGO, gameObject().Position() + kCandyOffset);
  candy->name = "DeliveryCandy";
  // CustomerController::carriedItem() finds the candy by this tag, and canDeliverCandy makes the
  // customers measure their distance to it.
  candy->tag = "deliveryCandy";
  canDeliverCandy = true;
  if (candy->collider) candy->collider->enabled = false;
  candy->localScale = kCandyScale;
  playSfx(itemPick);
  // No further candy can be made until reactivate() has waited delayTime, a quarter of a second by
  // default.
  canCreate = false;
  IngredientsController::itemIsInHand = true;
  StartRoutine(reactivate());
}

void CandyController::updateAvailableCandies() {
  // Runs each frame, so purchases and deliveries need not refresh the label themselves. A missing
  // label or button is skipped.
  if (GameObject* text = availableCandyText.get(); text && text->label)
    text->label->text = "x" + std::to_string(availableCandy);
  if (GameObject* button = buyMoreCandyBtn.get()) button->SetActive(canBuyCandy);
}

void CandyController::showStock() {
  canBuyCandy = availableCandy < 1;
  GameObject* icon = ingameCandyIcon.get();
  if (icon && icon->look) icon->look->color.a = canBuyCandy ? kEmptyOpacity : 1;
}

Routine CandyController::reactivate() {
  co_await WaitSeconds{delayTime};
  canCreate = true;
}

void CandyController::playSfx(const std::string& _sfx) {
  PlaySfx(gameObject(), _sfx);
}

void CandyController::Fields(FieldVisitor& v) {
  v.Field("candyPrice", candyPrice);
  v.Field("candyGO", candyGO);
  v.Field("ingameCandyIcon", ingameCandyIcon);
  v.Field("availableCandyText", availableCandyText);
  v.Field("buyMoreCandyBtn", buyMoreCandyBtn);
  v.Field("moneyText", moneyText);
  v.Field("delayTime", delayTime);
  v.Field("canCreate", canCreate);
  v.Field("canBuyCandy", canBuyCandy);
  v.Field("itemPick", itemPick);
  v.Field("checkout", checkout);
}

void CandyController::RegisterClassState() {
  // These two belong to the class, not to one jar, so they are registered here and left out of
  // Fields().
  RegisterStatics(kClassName, [](FieldVisitor& v) {
    v.Field("canDeliverCandy", canDeliverCandy);
    v.Field("availableCandy", availableCandy);
  });
}

}  // namespace sp
