// One drink: follows the pointer from its creation. A ready drink is handed
// to the customer in reach on release, or lost. A drink to be brewed goes into
// the coffee maker, brews, and is then carried from the machine to a customer,
// returning to the machine when released out of reach.
#pragma once

#include <vector>

#include "engine/engine.h"

namespace sp {

class CoffeeMakerController;

class SideRequestMover : public ComponentOf<SideRequestMover> {
 public:
  static constexpr const char* kClassName = "SideRequestMover";

  int sideReqID = 0;                // drink id, set by the dispenser
  bool needsProcess = false;        // must be brewed
  bool processFlag = false;         // has been put into the coffee maker
  bool isProcessed = false;         // brewing has finished
  bool isProcessing = false;        // brewing is under way
  bool isFinished = false;          // the first drop of a drink to be brewed is handled
  std::vector<int> beforeAfterMat;  // template: look indexes unbrewed, finished
  ObjectRef processorMachine;       // the object tagged "coffeeMaker"
  ObjectRef target;                 // the coffee maker, or none while a brewed drink is free
  bool canGetDragged = true;        // still follows the pointer from its creation
  float minDeliveryDistance = 1;    // reach of a drop on the coffee maker
  Vec3 tmpPos;                      // last pointer point
  Vec3 _Pos;
  float myDistance = 0;  // last distance to the target

  void Created() override;
  void Step() override;
  void Fields(FieldVisitor& v) override;

  void followInputPosition();
  void checkCorrectPlacement();
  void checkCorrectPlacementOnProcessor();
  Routine processRawSideReq();
  void manageSecondDrag();
  Routine followInputTimeIndependent();
  void changeTargetsColor(ObjectRef _target);
  void setMaterial(int _mat);  // shows look `_mat` of beforeAfterMat

 private:
  CoffeeMakerController* machine() const;
  void freeMachine();
  void returnToMachine();
};

}  // namespace sp
