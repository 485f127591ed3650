// A preference store held in memory only, for tests and throw-away runs.
#pragma once

#include "platform/prefs/pref_store.h"

namespace sp {

class MemoryPrefStore : public PrefStore {
 public:
  int32_t GetInt(const std::string& key, int32_t fallback = 0) const override;
  std::string GetText(const std::string& key, const std::string& fallback = "") const override;
  bool HasKey(const std::string& key) const override;
  void SetInt(const std::string& key, int32_t value) override;
  void SetText(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  std::map<std::string, PrefValue> All() const override { return values_; }

 private:
  std::map<std::string, PrefValue> values_;
};

}  // namespace sp
