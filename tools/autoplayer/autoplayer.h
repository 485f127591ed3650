// The autoplayer: looks at the screen, decides, and moves a pointer the way
// a person's finger would (down, move, up at what it sees), through the same
// input the window and the driver feed. On the game screen it plays the
// kitchen; on the menu, the career map and the end panels it taps its way
// to the next game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/autoplayer/autoplay_pace.h"
#include "tools/autoplayer/autoplay_random.h"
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
  // `pace` is how it spends the time around the games.
  Autoplayer(AutoplaySkill skill, uint64_t seed, int level = 0, AutoplayPace pace = {});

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
  std::optional<std::vector<HandStep>> pageMove();
  std::vector<HandStep> kitchenMove();
  // The person's own moves in a game: a pause, the answer to an offer.
  std::optional<std::vector<HandStep>> paceMove(const KitchenSight& sight);
  std::optional<std::vector<HandStep>> offerMove(const KitchenSight& sight);
  std::optional<std::vector<HandStep>> lookAway();
  double nextLookAway();  // the moment of the next spell, -1 for none
  std::vector<HandStep> screenMove(const std::string& scene);
  std::vector<HandStep> drag(Vec3 from, Vec3 to) const;
  std::vector<HandStep> tap(Vec2 at) const;
  std::vector<HandStep> tapNamed(const char* name) const;
  std::vector<HandStep> closeOverlay() const;  // the close control of the page in front
  std::vector<HandStep> wait(int frames);
  // Screen taps, then a moment for the screen to answer; counts their frames.
  std::vector<HandStep> advance(std::vector<HandStep> steps);
  std::vector<HandStep> counted(std::vector<HandStep> steps);  // adds their frames to the clock
  std::string levelToPlay() const;

  AutoplaySkill skill_;
  int level_;
  AutoplayPace pace_;
  AutoplayRandom random_;
  KitchenView view_;
  KitchenPlanner planner_;
  KitchenSight opening_, ending_;
  bool inGame_ = false;
  bool finished_ = false;
  double now_ = 0;
  std::string scene_;
  double sceneSince_ = 0;
  double sceneLook_ = 0;  // seconds this screen is looked at before a tap
  double endSince_ = 0;
  double endLook_ = 0;
  // The panel in front of the kitchen, since when, and the person's plan for it.
  PanelSight panel_ = PanelSight::None;
  double panelSince_ = 0;
  double panelLook_ = 0;
  bool watchOffer_ = false;
  bool offerAnswered_ = false;
  double pauseAt_ = -1;  // seconds of play at which this game is paused; -1: not
  double pauseLength_ = 0;
  double lookAwayAt_ = -1;  // seconds of play at which the eyes leave the kitchen; -1: never
  size_t menuTaps_ = 0;     // the tour's place on the menu
};

}  // namespace sp
