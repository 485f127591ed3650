// CareerLevelSetup: one level button of the career map, with the level's
// record (prize, goal, time limit, products, candy).
#pragma once

#include <vector>

#include "engine/engine.h"

namespace sp {

// The button object also carries a collider, a look, a
// HeartBeatAnimationEffect and the tag "levelSelectionItem".
class CareerLevelSetup : public ComponentOf<CareerLevelSetup> {
 public:
  static constexpr const char* kClassName = "CareerLevelSetup";
  static constexpr const char* kTag = "levelSelectionItem";

  ObjectRef label;                // shows the level number or "Locked"
  ObjectRef lockMark;             // layout: a lock and the level's number, shown while locked
  int levelID = 0;                // counted from 1
  int levelPrize = 150;           // added to "PlayerMoney" on a win
  int careerGoalBallance = 1500;  // money to earn within the time limit
  int careerAvailableTime = 300;  // seconds
  bool canUseCandy = true;
  std::vector<int> availableProducts;  // product numbers, counted from 1
  int twoStarSeconds = 0;              // seconds left at a win for two stars
  int threeStarSeconds = 0;            // and for three
  std::vector<ObjectRef> stars;        // layout: the best stars won, shown on an open level

  void Started() override;
  void Fields(FieldVisitor& v) override;

  // Writes this level's record into the preference store, in table order.
  void WriteLevelRecord() const;

 private:
  void showLocked(bool locked);
  void showStars(bool locked);
};

}  // namespace sp
