// An ingredient dispenser on the counter: a touch on it makes one piece that
// follows the finger, then the dispenser pauses. Holds the kitchen's shared
// carry flag.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace sp {

class IngredientsController : public ComponentOf<IngredientsController> {
 public:
  static constexpr const char* kClassName = "IngredientsController";

  // The player carries a piece, a side request or a candy. Every producer and
  // pick-up sets it; every dispenser clears it once the pointer is released.
  static inline bool itemIsInHand = false;

  std::vector<TemplateRef> ingredientsArray;  // layout: entry id-1 is ingredient id's template
  int factoryID = 0;                          // layout: the ingredient this dispenser gives
  bool needsProcess = false;                  // layout: raw, to be cooked
  float delayTime = 1;                        // seconds of pause after each piece
  bool canCreate = true;                      // the pause has passed
  std::string itemPick;                       // layout: clip played when a piece is made

  void Created() override;
  void Step() override;
  void Fields(FieldVisitor& v) override;

  void managePlayerDrag();
  void createIngredient();
  void createRawIngredient();
  Routine reactivate();
  void playSfx(const std::string& _sfx);

  // Shows the carry flags in the dump under "IngredientsController".
  static void RegisterClassState();

 private:
  const TemplateRef* pieceTemplate() const;
  ObjectRef makePiece(const TemplateRef& tpl);
};

}  // namespace sp
