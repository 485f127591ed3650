// The balance report: per career level and skill, how often the autoplayer
// won, the money it ended with against the goal, the seconds it took to the
// goal, the lives it used and the stars it earned; as a Markdown table and an
// SVG chart.
#pragma once

#include <string>
#include <vector>

#include "tools/autoplayer/autoplay_game.h"

namespace sp {

struct BalanceLine {
  int level = 0;
  std::string skill;
  int games = 0, wins = 0;
  int goal = 0;
  int minMoney = 0;
  double meanMoney = 0;
  double meanSecondsToGoal = 0;  // over the games won
  double meanLivesUsed = 0;
  double meanStars = 0;  // over every game, 0 for a loss
  int minStars = 0;
};

class BalanceReport {
 public:
  explicit BalanceReport(const std::vector<AutoplayResult>& results);

  const std::vector<BalanceLine>& Lines() const { return lines_; }
  // `runNote` says how the figures were made (seeds, wall time, workers).
  std::string Markdown(const std::string& runNote) const;
  std::string Svg() const;

 private:
  const BalanceLine* find(int level, const std::string& skill) const;

  std::vector<BalanceLine> lines_;  // by level, then skill
  std::vector<int> levels_;
  std::vector<std::string> skills_;
};

}  // namespace sp
