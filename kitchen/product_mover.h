// One ingredient piece: follows the pointer from its creation, and on the
// first release is stacked on the serving plate if it is within reach or is
// removed. Raw pieces take the grill's path instead.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace sp {

class GrillController;

class ProductMover : public ComponentOf<ProductMover> {
 public:
  static constexpr const char* kClassName = "ProductMover";

  int factoryID = 0;          // ingredient id, set by the dispenser
  bool needsProcess = false;  // raw piece, for the grill
  bool processFlag = false;   // has been put on the grill
  bool isProcessed = false;   // cooking has finished
  bool isOverburned = false;
  bool isProcessing = false;
  std::vector<std::string> beforeAfterMat;  // template: pictures raw, cooked, burned
  ObjectRef target;                         // the plate, the grill or the trash bin
  bool canGetDragged = true;                // still follows the pointer
  ObjectRef serverPlate;
  ObjectRef grill;
  ObjectRef trashBin;
  bool isFinished = false;        // the first drop has been handled
  float minDeliveryDistance = 1;  // reach of a drop
  Vec3 tmpPos;                    // last pointer point
  Vec3 _Pos;
  TemplateRef money3dText;  // template: floating money label
  float myDistance = 0;     // last distance to the target

  void Started() override;  // set-up, once the dispenser has stamped the piece
  void Step() override;
  void Fields(FieldVisitor& v) override;

  void followInputPosition();
  void checkCorrectPlacement();
  void checkCorrectPlacementOnProcessor();
  void changeTargetsColor(ObjectRef _target);

  // The grill's path of a raw piece: cooking, keeping warm and burning, the
  // second drag to the plate and the discard of a burned piece in the bin.
  Routine processRawIngredient();
  void manageSecondDrag();
  Routine followInputTimeIndependent();
  void manageDiscard();
  Routine discardIngredient();

 private:
  void stackOnPlate(GameObject& plate);
  void returnToGrill();
  void emptyGrill();
  void showLook(size_t look);
  bool pickedByPress(const char* tag) const;
  GrillController* grillController() const;
};

}  // namespace sp
