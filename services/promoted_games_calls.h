// What the promo components read of the remote configuration: its
// promoted-game records (AdsDataHelperComponent implements it).
#pragma once

#include <vector>

#include "services/more_game_detail.h"

namespace sp {

class PromotedGamesCalls {
 public:
  virtual ~PromotedGamesCalls() = default;
  virtual const MoreGameDetail& ExitGame() = 0;
  virtual const MoreGameDetail& FeatureGame() = 0;
  virtual const MoreGameDetail& BigAdGame() = 0;
  // The more-games list; its first record is the control record.
  virtual const std::vector<MoreGameDetail>& MoreGameList() = 0;
};

}  // namespace sp
