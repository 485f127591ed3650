// The note's one showing.
#include "flow/balances_note.h"

#include "services/game_data.h"

namespace sp {

void BalancesNote::Created() {
  if (GameData::IsIntFlagSet(GameData::kBalancesNoteSeen)) return gameObject().SetActive(false);
  Prefs().SetInt(GameData::kBalancesNoteSeen, 1);
}

}  // namespace sp
