// The "Coins" balance label.
#include "flow/coins_label.h"

#include "services/game_data.h"
#include "services/j_ads_bridge.h"

namespace sp {

// Keeps a label's text in step with the coin balance. The static receiver has no label at hand, so
// it raises a shared counter; each label's Step compares its own copy and rereads the balance
// once, however many changes came in between.
void CoinsLabel::Created() {
  JAdsBridge::RegisterUpdateCurrency(&CoinsLabel::OnCurrencyChanged);
  Refresh();
}

void CoinsLabel::Destroyed() {
  JAdsBridge::UnregisterUpdateCurrency(&CoinsLabel::OnCurrencyChanged);
}

void CoinsLabel::Step() {
  if (shownChanges_ != changes_) Refresh();
}

void CoinsLabel::Refresh() {
  shownChanges_ = changes_;
  if (gameObject().label) gameObject().label->text = prefix + std::to_string(GameData::GetCoins());
}

void CoinsLabel::OnCurrencyChanged() {
  ++changes_;
}

void CoinsLabel::Fields(FieldVisitor& v) {
  v.Field("prefix", prefix);
}

}  // namespace sp
