// The menu's daily reward: the countdown and "Coins" balance in a corner,
// the reward panel with its four claim buttons, and the reminder re-arming.
#pragma once

namespace sp {

void AddDailyReward();

}  // namespace sp
