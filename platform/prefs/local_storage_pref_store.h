// The browser's durable preference store: the page's localStorage, one entry
// per key under "<name>/", each write handed to the browser before the call
// returns (it keeps them across reloads and restarts of the browser).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/prefs/pref_store.h"

namespace sp {

class LocalStoragePrefStore : public PrefStore {
 public:
  static constexpr const char* kDefaultName = "sandpiper-bistro";

  // Reads every entry under the name. Null, with the reason in `note`, when
  // the page has no usable localStorage (node, or storage turned off); an
  // entry that is not one of ours is left alone and said in `note`.
  static std::unique_ptr<LocalStoragePrefStore> Open(const std::string& name, std::string* note);

  int32_t GetInt(const std::string& key, int32_t fallback = 0) const override;
  std::string GetText(const std::string& key, const std::string& fallback = "") const override;
  bool HasKey(const std::string& key) const override;
  void SetInt(const std::string& key, int32_t value) override;
  void SetText(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  std::map<std::string, PrefValue> All() const override { return cache_; }
  std::string TakeError() override;

 private:
  explicit LocalStoragePrefStore(std::string prefix) : prefix_(std::move(prefix)) {}
  void Put(const std::string& key, const PrefValue& value);

  std::string prefix_;  // "<name>/"
  std::map<std::string, PrefValue> cache_;
  std::string error_;  // last write failure, see TakeError()
};

}  // namespace sp
