// Ingredient dispenser.
#include "kitchen/ingredients_controller.h"

#include "flow/common/play_sfx.h"
#include "kitchen/kitchen_pointer.h"
#include "kitchen/main_game_controller.h"
#include "kitchen/product_mover.h"

namespace sp {

namespace {
// A new piece appears just in front of its dispenser.
constexpr Vec3 kPieceOffset{0, 0, -1};
// Pieces lie face-on to the camera: the x and depth extents of a flat piece
// are our width and height, its thickness our depth.
constexpr Vec3 kPieceScale{0.17f, 0.135f, 0.01f};
}  // namespace

void IngredientsController::Created() {
  delayTime = 1;
  itemIsInHand = false;
}

void IngredientsController::Step() {
  managePlayerDrag();
  if (PointerReleased()) itemIsInHand = false;
}

void IngredientsController::managePlayerDrag() {
  if (itemIsInHand || !PointerPressed()) return;
  GameObject* hit = PointerPick().get();
  if (!hit || hit->tag != "ingredient" || hit->name != gameObject().name) return;
  if (needsProcess)
    createRawIngredient();
  else
    createIngredient();
}

void IngredientsController::createIngredient() {
  if (!canCreate || MainGameController::gameIsFinished || MainGameController::deliveryQueueIsFull)
    return;
  const TemplateRef* tpl = pieceTemplate();
  if (!tpl) return;
  ObjectRef piece = makePiece(*tpl);
  piece->name = (*tpl)->name;
  piece->tag = "deliveryQueueItem";
  if (piece->collider) piece->collider->enabled = false;  // never picked up again
  if (auto* mover = piece->GetComponent<ProductMover>()) mover->needsProcess = false;
}

// Raw pieces go to the grill, so a full plate does not stop them.
void IngredientsController::createRawIngredient() {
  if (!canCreate || MainGameController::gameIsFinished) return;
  const TemplateRef* tpl = pieceTemplate();
  if (!tpl) return;
  ObjectRef piece = makePiece(*tpl);
  piece->name = (*tpl)->name + "-RAW";
  piece->tag = "rawIngredient";
  if (auto* mover = piece->GetComponent<ProductMover>()) mover->needsProcess = true;
}

const TemplateRef* IngredientsController::pieceTemplate() const {
  const TemplateRef* tpl = TemplateById(ingredientsArray, factoryID);
  if (!tpl)
    Log("dispenser \"" + gameObject().name + "\" has no template for ingredient " +
        std::to_string(factoryID) + " in its list of " + std::to_string(ingredientsArray.size()));
  return tpl;
}

// The steps both kinds of piece share.
ObjectRef IngredientsController::makePiece(const TemplateRef& tpl) {
  canCreate = false;
  itemIsInHand = true;
  ObjectRef piece = Instantiate(*tpl, gameObject().Position() + kPieceOffset);
  if (auto* mover = piece->GetComponent<ProductMover>()) mover->factoryID = factoryID;
  piece->localScale = kPieceScale;
  playSfx(itemPick);
  StartRoutine(reactivate());
  return piece;
}

Routine IngredientsController::reactivate() {
  co_await WaitSeconds{delayTime};
  canCreate = true;
}

void IngredientsController::playSfx(const std::string& _sfx) {
  PlaySfx(gameObject(), _sfx);
}

void IngredientsController::Fields(FieldVisitor& v) {
  v.Field("ingredientsArray", ingredientsArray);
  v.Field("factoryID", factoryID);
  v.Field("needsProcess", needsProcess);
  v.Field("delayTime", delayTime);
  v.Field("canCreate", canCreate);
  v.Field("itemPick", itemPick);
}

void IngredientsController::RegisterClassState() {
  RegisterStatics(kClassName, [](FieldVisitor& v) { v.Field("itemIsInHand", itemIsInHand); });
}

}  // namespace sp
