// A preference store held in memory only.
#include "platform/prefs/memory_pref_store.h"

namespace sp {

std::optional<PrefValue> MemoryPrefStore::Get(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  // The caller gets a copy, which later writes leave unchanged.
  return found->second;
}

bool MemoryPrefStore::SetInt(const std::string& key, int32_t value) {
  // Assignment replaces the whole variant, so a key that held text now holds an integer and
  // GetText answers its fallback.
  values_[key] = value;
  return true;
}

bool MemoryPrefStore::SetText(const std::string& key, const std::string& value) {
  values_[key] = value;
  return true;
}

bool MemoryPrefStore::DeleteKey(const std::string& key) {
  // Erasing an absent key changes nothing and still answers true.
  values_.erase(key);
  return true;
}

bool MemoryPrefStore::DeleteAll() {
  values_.clear();
  return true;
}

}  // namespace sp
