// One career level played by the autoplayer in this process, from the career
// map to its end panel, and what came of it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tools/autoplayer/autoplay_skill.h"
#include "tools/autoplayer/autoplayer.h"

namespace sp {

struct AutoplayResult {
  int level = 0;
  uint64_t seed = 0;
  std::string skill;
  bool won = false;
  int money = 0;    // the money label at the end
  int goal = 0;     // the goal label
  int seconds = 0;  // clock seconds played: to the goal on a win
  int livesUsed = 0;
  int stars = 0;  // the end panel's stars on a win, 0 on a loss

  // One line of JSON with the fields above.
  std::string Json() const;
};

class AutoplayGame {
 public:
  using FrameDone = std::function<void(double wallSeconds)>;

  // Plays career level `level` (1-24) in the running runtime, whose random
  // seed was `seed` and whose game content is registered. `frameDone`, if
  // given, hears how long each frame took.
  static AutoplayResult Play(int level, const AutoplaySkill& skill, uint64_t seed,
                             const FrameDone& frameDone = {});
  // One step of the autoplayer's hands: pointer input, or frames run.
  static void Run(const HandStep& step, const FrameDone& frameDone);
};

}  // namespace sp
