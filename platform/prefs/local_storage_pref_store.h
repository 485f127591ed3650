// The browser's durable preference store: the page's localStorage, one entry
// per key under "<name>/". Reads ask the page's storage each time, so what a
// reader gets is what the storage holds (another tab of the game may write
// it too); each write is handed to the browser before the call returns, and
// the browser keeps it across reloads and restarts.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/prefs/pref_store.h"

namespace sp {

class LocalStoragePrefStore : public PrefStore {
 public:
  static constexpr const char* kDefaultName = "sandpiper-bistro";

  // Null, with the reason in `note`, when the page has no usable
  // localStorage (node, or storage turned off). Entries under the name that
  // are not the game's are left alone, said in `note`, and read as absent.
  static std::unique_ptr<LocalStoragePrefStore> Open(const std::string& name, std::string* note);
  // Every value under the name; empty without a usable localStorage.
  static std::map<std::string, PrefValue> ReadValues(const std::string& name);

  std::optional<PrefValue> Get(const std::string& key) const override;
  bool SetInt(const std::string& key, int32_t value) override;
  bool SetText(const std::string& key, const std::string& value) override;
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  std::map<std::string, PrefValue> All() const override;
  // The change's writes are held and handed to the page's storage in one
  // step at its end; a refused one puts back every entry it touched.
  bool Transact(const std::function<void()>& change) override;

 private:
  // Writes not yet handed over: a deleted key holds nothing; `cleared` when
  // DeleteAll came first.
  struct Change {
    std::map<std::string, std::optional<PrefValue>> writes;
    bool cleared = false;
  };

  explicit LocalStoragePrefStore(std::string name) : name_(std::move(name)) {}
  bool Write(const std::string& key, std::optional<PrefValue> value);
  bool Apply(const Change& change, const std::string& what);

  std::string name_;
  std::optional<Change> change_;  // the Transact under way
};

}  // namespace sp
