// The autoplayer: looks at the screen, decides, and moves a pointer the way
// a person's finger would (down, move, up at what it sees), through the same
// input the window and the driver feed. On the game screen it plays the
// kitchen; on the menu, the career map and the end panels it taps its way
// to the next game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/autoplayer/autoplay_skill.h"
#include "tools/autoplayer/kitchen_planner.h"
#include "tools/autoplayer/kitchen_view.h"

namespace sp {

struct HandStep {
  // CloseCard: the close control of a full-screen ad card, once it shows.
  enum class Kind { Down, Move, Up, Wait, CloseCard } kind = Kind::Wait;
  Vec2 at;         // Down, Move: screen pixels
  int frames = 0;  // Wait: frames of 1/50 s
};

class Autoplayer {
 public:
  // `level` 0 plays on through the career for as long as it runs; N plays
  // career level N from the career map and finishes at its end panel.
  Autoplayer(AutoplaySkill skill, uint64_t seed, int level = 0);

  // The steps of the next move, always ending with a wait.
  std::vector<HandStep> Next();
  bool Finished() const { return finished_; }
  // The first and the last look at the kitchen of the level played.
  const KitchenSight& Opening() const { return opening_; }
  const KitchenSight& Ending() const { return ending_; }
  double Seconds() const { return now_; }  // of play so far

  // The steps as driver lines ("down X Y", "frames N", "sdk close").
  static std::string DriverLines(const std::vector<HandStep>& steps);

 private:
  std::vector<HandStep> adCardMove();
  std::vector<HandStep> kitchenMove();
  std::vector<HandStep> screenMove(const std::string& scene);
  std::vector<HandStep> drag(Vec3 from, Vec3 to) const;
  std::vector<HandStep> tap(Vec2 at) const;
  std::vector<HandStep> tapNamed(const char* name) const;
  std::vector<HandStep> wait(int frames);
  // Screen taps, then a moment for the screen to answer; counts their frames.
  std::vector<HandStep> advance(std::vector<HandStep> steps);
  std::vector<HandStep> counted(std::vector<HandStep> steps);  // adds their frames to the clock
  std::string levelToPlay() const;

  AutoplaySkill skill_;
  int level_;
  KitchenView view_;
  KitchenPlanner planner_;
  KitchenSight opening_, ending_;
  bool inGame_ = false;
  bool finished_ = false;
  double now_ = 0;
  std::string scene_;
  double sceneSince_ = 0;
  double endSince_ = 0;
  size_t menuTaps_ = 0;  // the tour's place on the menu
};

}  // namespace sp
