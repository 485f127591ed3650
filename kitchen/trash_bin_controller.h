// The trash bin: opens its door while the resting plate is near, and takes
// the plate's stack (at a cost) or burned pieces.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace sp {

class TrashBinController : public ComponentOf<TrashBinController> {
 public:
  static constexpr const char* kClassName = "TrashBinController";

  std::string deleteSfx;  // layout: clip played when a burned piece is dropped in
  ObjectRef deliveryPlate;
  std::vector<std::string> state;        // layout: pictures door closed, door open
  bool isCloseEnoughToTrashbin = false;  // the plate is within reach
  float myDistance = 0;                  // last distance to the plate

  void Started() override;
  void Step() override;
  void Fields(FieldVisitor& v) override;

  void checkDistanceToDelivery();
  void updateDoorState(bool _state);  // open picture for true
  void playSfx(const std::string& _sfx);
};

}  // namespace sp
