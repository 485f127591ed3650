// AdsToGameCalls' forwards to the facade.
#include "services/ads_to_game_calls.h"

#include "services/j_all_calls.h"

namespace sp {

// Four static forwards that look up the facade at the moment of each call, so none holds a stale
// pointer. Without a facade the request is dropped silently.
void AdsToGameCalls::ShowLeaderBoard() {
  if (JAllCalls* f = JAllCalls::instance.get()) f->ShowLeaderboard();
}

void AdsToGameCalls::ShowAchievements() {
  if (JAllCalls* f = JAllCalls::instance.get()) f->ShowAchivements();
}

void AdsToGameCalls::ShowMoreGames() {
  if (JAllCalls* f = JAllCalls::instance.get()) f->ShowMoreGames();
}

void AdsToGameCalls::Rate() {
  if (JAllCalls* f = JAllCalls::instance.get()) f->OnRate();
}

}  // namespace sp
