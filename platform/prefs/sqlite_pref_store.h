// The durable preference store: one SQLite file, one transaction per write.
#pragma once

#include <memory>
#include <string>

#include "platform/prefs/pref_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sp {

class SqlitePrefStore : public PrefStore {
 public:
  // Opens (or creates, with its folders) the store at path. A file that cannot
  // be opened or is not a store of ours is moved aside as
  // "<path>.damaged-<unix seconds>" and a fresh store started; `note` then
  // receives one line saying so. Returns null only when no store can be made
  // at all (note says why); callers fall back to a memory store.
  static std::unique_ptr<SqlitePrefStore> Open(const std::string& path, std::string* note);

  ~SqlitePrefStore() override;
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  int32_t GetInt(const std::string& key, int32_t fallback = 0) const override;
  std::string GetText(const std::string& key, const std::string& fallback = "") const override;
  bool HasKey(const std::string& key) const override;
  void SetInt(const std::string& key, int32_t value) override;
  void SetText(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  std::map<std::string, PrefValue> All() const override;

  // Default location: $XDG_DATA_HOME/sandpiper-bistro/prefs.sqlite3, falling
  // back to ~/.local/share/sandpiper-bistro/prefs.sqlite3.
  static std::string DefaultPath();

 private:
  SqlitePrefStore() = default;
  // Values are cached in memory; reads never touch the file.
  std::map<std::string, PrefValue> cache_;
  sqlite3* db_ = nullptr;
};

}  // namespace sp
