// A preference store held in memory only.
#include "platform/prefs/memory_pref_store.h"

namespace sp {

// Keeps preferences in one map, where a key holds either an integer or a text and the latest write
// replaces the earlier value, whatever its type. Nothing is saved elsewhere, so each change simply
// answers true, even deleting a key that is absent.
int32_t MemoryPrefStore::GetInt(const std::string& key, int32_t fallback) const {
  return ValueOr(values_, key, fallback);
}

std::string MemoryPrefStore::GetText(const std::string& key, const std::string& fallback) const {
  return ValueOr(values_, key, fallback);
}

bool MemoryPrefStore::HasKey(const std::string& key) const {
  return values_.count(key) > 0;
}

bool MemoryPrefStore::SetInt(const std::string& key, int32_t value) {
  values_[key] = value;
  return true;
}

bool MemoryPrefStore::SetText(const std::string& key, const std::string& value) {
  values_[key] = value;
  return true;
}

bool MemoryPrefStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  return true;
}

bool MemoryPrefStore::DeleteAll() {
  values_.clear();
  return true;
}

}  // namespace sp
