// The key-value preference store: 32-bit integers and texts by key.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace sp {

using PrefValue = std::variant<int32_t, std::string>;

// Something the store could not do, reported as it happens.
struct PrefTrouble {
  std::string line;  // for the log: what failed, on which key, and the store's own words
  std::string tell;  // for the player ("Progress could not be saved: disk full"); "" for log only
};

class PrefStore {
 public:
  virtual ~PrefStore() = default;

  // The value under `key`; none when it is absent or cannot be read.
  virtual std::optional<PrefValue> Get(const std::string& key) const = 0;

  // Absent keys, keys holding the other type and values that cannot be read
  // read as the default.
  int32_t GetInt(const std::string& key, int32_t fallback = 0) const {
    const std::optional<PrefValue> value = Get(key);
    const int32_t* number = value ? std::get_if<int32_t>(&*value) : nullptr;
    return number ? *number : fallback;
  }
  std::string GetText(const std::string& key, const std::string& fallback = "") const {
    std::optional<PrefValue> value = Get(key);
    std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    if (!text) return fallback;
    return std::move(*text);
  }
  bool HasKey(const std::string& key) const { return Get(key).has_value(); }

  // Each write is durable when the call returns. A write that fails answers
  // false and changes nothing: reads go on giving what the store holds.
  virtual bool SetInt(const std::string& key, int32_t value) = 0;
  virtual bool SetText(const std::string& key, const std::string& value) = 0;
  virtual bool DeleteKey(const std::string& key) = 0;
  virtual bool DeleteAll() = 0;

  virtual std::map<std::string, PrefValue> All() const = 0;  // sorted by key

  // Runs `change` as one step: no other program writes the store between its
  // reads and its writes, and its writes land all together or not at all.
  // False when they did not land.
  virtual bool Transact(const std::function<void()>& change) {
    change();
    return true;
  }

  // Receives every trouble of the store, from the call that met it.
  void SetTroubleListener(std::function<void(const PrefTrouble&)> listener) {
    listener_ = std::move(listener);
  }

 protected:
  void Report(PrefTrouble trouble) const {
    if (listener_) listener_(trouble);
  }

 private:
  std::function<void(const PrefTrouble&)> listener_;
};

// The platform's durable store at `location`: a SQLite file on the desktop, a
// name in the page's localStorage in the browser build. Null, with the reason
// in `note`, when none can be made there.
std::unique_ptr<PrefStore> OpenDurablePrefStore(const std::string& location, std::string* note);
// What the store at `location` holds, read without writing anything: where a
// run that cannot save starts from. Empty when nothing can be read there.
std::map<std::string, PrefValue> ReadDurablePrefValues(const std::string& location);
// Where the game keeps its preferences unless told otherwise.
std::string DefaultPrefStoreLocation();

}  // namespace sp
