// A preference store held in memory only: tests, throw-away runs, and runs
// whose store file cannot be saved.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/prefs/pref_store.h"

namespace sp {

class MemoryPrefStore : public PrefStore {
 public:
  MemoryPrefStore() = default;
  explicit MemoryPrefStore(std::map<std::string, PrefValue> values) : values_(std::move(values)) {}

  std::optional<PrefValue> Get(const std::string& key) const override;
  bool SetInt(const std::string& key, int32_t value) override;
  bool SetText(const std::string& key, const std::string& value) override;
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  std::map<std::string, PrefValue> All() const override { return values_; }

 private:
  std::map<std::string, PrefValue> values_;
};

}  // namespace sp
