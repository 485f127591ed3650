// The grill: cooks one raw piece at a time. The piece drives the cooking
// (ProductMover); the grill holds the shared timers, its occupancy flags and
// the status light.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace sp {

class GrillController : public ComponentOf<GrillController> {
 public:
  static constexpr const char* kClassName = "GrillController";

  static inline float grillTimer = 3;          // seconds of cooking
  static inline float grillKeepWarmTimer = 5;  // idle seconds a cooked piece waits before burning

  bool isOn = false;          // a piece cooks, waits warm or lies burned here
  bool isEmpty = true;        // no piece occupies the grill
  bool isWarm = false;        // a cooked piece waits
  bool isOverburned = false;  // a burned piece blocks the grill
  std::string frySfx;         // layout: clip ids
  std::string readySfx;
  std::string overburnSfx;
  ObjectRef lightGO;           // layout: status light
  std::vector<int> statusMat;  // layout: the light's look indexes idle, ready, burned

  void Created() override;
  void Step() override;  // the light
  void Fields(FieldVisitor& v) override;

  void playSfx(const std::string& _sfx);

  // Shows the timers in the dump under "GrillController".
  static void RegisterClassState();

 private:
  void showStatus(size_t look);
};

}  // namespace sp
