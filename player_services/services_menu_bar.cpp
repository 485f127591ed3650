// The menu's player-services controls.
#include "player_services/services_menu_bar.h"

#include "flow/common/tap_handler.h"
#include "services/j_ads_bridge.h"
#include "services/j_all_calls.h"

namespace sp {

void ServicesMenuBar::Step() {
  const ObjectRef hit = TapHandler::TappedControl();
  if (!hit) return;
  const std::string& control = hit->name;
  if (control == kLeaderboardControl) return JAdsBridge::ShowLeaderboard();
  if (control == kAchievementsControl) return JAdsBridge::ShowAchievements();
  // Sharing and free coins need the live JAllCalls object, so without one the tap is dropped here.
  // The leaderboard and achievements branches use static JAdsBridge calls and have already
  // returned by this point.
  JAllCalls* calls = JAllCalls::instance.get();
  if (!calls) return;
  if (control == kShareControl)
    calls->Share();
  else if (control == kFreeCoinsControl)
    calls->ShowFreeCredit();
}

}  // namespace sp
