// The balance run: career levels x seeds x skills played by the autoplayer,
// spread over worker processes, one game after another in each.
#pragma once

#include <string>
#include <vector>

#include "tools/autoplayer/autoplay_game.h"

namespace sp {

struct BalanceRunDesc {
  std::vector<int> levels;
  int seeds = 20;  // seeds 1 to this
  std::vector<std::string> skills{"perfect", "casual"};
  int workers = 1;
};

class BalanceRun {
 public:
  // Every game's result, ordered by skill, level and seed; empty with
  // `error` set when a worker could not be started or failed.
  static std::vector<AutoplayResult> Play(const BalanceRunDesc& desc, std::string* error);
};

}  // namespace sp
