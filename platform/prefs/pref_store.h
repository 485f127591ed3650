// The key-value preference store: 32-bit integers and texts by key.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace sp {

using PrefValue = std::variant<int32_t, std::string>;

class PrefStore {
 public:
  virtual ~PrefStore() = default;

  // Absent keys, or keys holding the other type, read as the default.
  virtual int32_t GetInt(const std::string& key, int32_t fallback = 0) const = 0;
  virtual std::string GetText(const std::string& key, const std::string& fallback = "") const = 0;
  virtual bool HasKey(const std::string& key) const = 0;

  // Each write is durable when the call returns.
  virtual void SetInt(const std::string& key, int32_t value) = 0;
  virtual void SetText(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;

  virtual std::map<std::string, PrefValue> All() const = 0;  // sorted by key

  // Text of the last write that could not be saved, cleared by the call; "" if none.
  // A failed write still changes the value that reads return for the rest of the run.
  virtual std::string TakeError() { return ""; }
};

// The value under key when it holds a T, else fallback: the read rule of every store.
template <typename T>
T ValueOr(const std::map<std::string, PrefValue>& values, const std::string& key,
          const T& fallback) {
  auto found = values.find(key);
  if (found == values.end()) return fallback;
  const T* value = std::get_if<T>(&found->second);
  return value ? *value : fallback;
}

}  // namespace sp
