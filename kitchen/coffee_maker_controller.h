// The coffee maker: brews one drink at a time. The drink drives the brewing
// (SideRequestMover); the machine holds the brewing time, its occupancy
// flags, the status light and the pouring picture.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace sp {

class CoffeeMakerController : public ComponentOf<CoffeeMakerController> {
 public:
  static constexpr const char* kClassName = "CoffeeMakerController";

  static inline float processTimer = 5;  // seconds of brewing

  bool isOn = false;           // brewing
  bool isEmpty = true;         // no drink occupies the machine
  std::string processSfx;      // layout: clip id of the brewing sound
  ObjectRef lightGO;           // layout: status light
  ObjectRef pourGO;            // layout: pouring picture, shown while brewing
  std::vector<int> statusMat;  // layout: the light's look indexes idle, brewing

  void Created() override;
  void Step() override;  // light and pouring picture
  void Fields(FieldVisitor& v) override;

  void playSfx();  // the brewing sound

  // Shows the brewing time in the dump under "CoffeeMakerController".
  static void RegisterClassState();

 private:
  void showStatus(bool brewing);
};

}  // namespace sp
