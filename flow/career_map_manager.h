// CareerMapManager: the career map, "LevelSelection-qz". Three pages of level
// buttons, paged with two arrows; a tap on an open level starts it.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace sp {

class CareerMapManager : public ComponentOf<CareerMapManager> {
 public:
  static constexpr const char* kClassName = "CareerMapManager";

  int currentHolderIndex = 1;  // page shown, counted from 1
  int totalButtonHolders = 3;  // pages
  ObjectRef masterHolder;      // carries the pages side by side
  float masterHolderX = 0;     // resting x of masterHolder; its x at scene start
  ObjectRef arrowPrev;
  ObjectRef arrowNext;
  float transitionAmount = 20;  // world units between two pages
  // Copy of "userLevelAdvance", shared with every level button.
  static inline int userLevelAdvance = 0;
  int totalLevels = 0;            // not read by the map
  std::vector<ObjectRef> levels;  // not read by the map
  std::string menuTap;            // clip id
  bool canTap = true;             // a tap handler is started this frame
  float buttonAnimationSpeed = 9;
  ObjectRef hitInfo;  // the last tap's hit

  void Created() override;
  void Started() override;
  void Step() override;
  void Fields(FieldVisitor& v) override;
  static void RegisterClassState();  // userLevelAdvance in the dump

  Routine tapManager();
  Routine startHolderTransition(int dir, float speed, float amount);
  Routine animateButton(ObjectRef _btn);
  void playSfx(const std::string& _sfx);

 private:
  Routine startLevel(ObjectRef button);
  Routine goBack(ObjectRef button);
  void turnPage(ObjectRef arrow, int dir);
};

}  // namespace sp
