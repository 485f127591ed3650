// The serving plate: holds the stacked pieces (their ids live in the game
// controller), is dragged to a customer, who checks the stack, or to the
// trash bin, and then returns to its rest.
#pragma once

#include <string>

#include "engine/engine.h"

namespace sp {

class PlateController : public ComponentOf<PlateController> {
 public:
  static constexpr const char* kClassName = "PlateController";

  // The plate is at rest and may be grabbed; false for 0.25 s after each
  // return. Customers and the bin measure their reach only while it is set.
  static inline bool canDeliverOrder = true;

  Vec3 initialPosition;     // rest position, taken when the plate is made
  ObjectRef trashbin;       // the object tagged "trashbin"
  std::string trashSfx;     // layout: clip played when the plate is emptied in the bin
  TemplateRef money3dText;  // layout: floating money label for the trash loss
  Vec3 _Pos;                // last pointer point

  void Created() override;
  void Started() override;
  void Step() override;
  void Fields(FieldVisitor& v) override;

  void manageDeliveryDrag();
  Routine createDeliveryPackage();
  void resetPosition();
  Routine reactivate();
  void playSfx(const std::string& _sfx);

  // Shows canDeliverOrder in the dump under "PlateController".
  static void RegisterClassState();

 private:
  void deliver();
  void emptyPlate();
  void setOpacity(float alpha);
  RoutineId dragRoutine_ = 0;
};

}  // namespace sp
