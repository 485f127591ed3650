// The coin balance, composite keys and value conventions of the store.
#include "services/game_data.h"

namespace sp {

// Thin accessors over the preference store that fix how each kind of value is written and read, so
// screens sharing a key agree on its meaning. Each call goes straight to the store.
int GameData::GetCoins() {
  return Prefs().GetInt(kCoins, 0);
}

void GameData::SetCoins(int coins) {
  Prefs().SetInt(kCoins, coins);
}

std::string GameData::CareerProductKey(int index) {
  return kCareerProductWord + std::to_string(index);
}

std::string GameData::ShopItemKey(int number) {
  return kShopItemWord + std::to_string(number);
}

bool GameData::IsIntFlagSet(const std::string& key) {
  // An absent key reads as 0 and is not set; neither is any other number, such as 2.
  return Prefs().GetInt(key, 0) == 1;
}

bool GameData::IsTextFlagSet(const std::string& key) {
  return Prefs().GetText(key) == "true";
}

void GameData::SetDateTime(const std::string& key, int64_t seconds) {
  Prefs().SetText(key, FormatDateTime(seconds));
}

std::optional<int64_t> GameData::GetDateTime(const std::string& key) {
  return ParseDateTime(Prefs().GetText(key));
}

void GameData::RegisterClassState() {
  RegisterStatics(kClassName, [](FieldVisitor& v) { v.Field("vipBonus", vipBonus); });
}

}  // namespace sp
