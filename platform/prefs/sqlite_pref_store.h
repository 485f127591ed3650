// The durable preference store: one SQLite file, one transaction per write.
#pragma once

#include <memory>
#include <string>
#include <utility>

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
  std::string TakeError() override;

  // Default location: $XDG_DATA_HOME/sandpiper-bistro/prefs.sqlite3, or
  // ~/.local/share/sandpiper-bistro/prefs.sqlite3 when XDG_DATA_HOME is unset,
  // empty or relative.
  static std::string DefaultPath();

 private:
  // How an attempt to open the file ended.
  enum class Outcome {
    kOpened,
    kDamaged,  // not a usable store of ours: move it aside and start fresh
    kFailed,   // moving the file would not help (locked, disk full, no memory)
  };

  explicit SqlitePrefStore(std::string path) : path_(std::move(path)) {}
  Outcome Connect(std::string* problem);
  Outcome CheckIdentity(bool* fresh, std::string* problem);
  Outcome PrepareAndLoad(std::string* problem);
  Outcome Fail(std::string* problem) const;
  bool Exec(const char* sql);
  bool QueryInt(const char* sql, int* value);
  void Put(const std::string& key, const PrefValue& value);
  void Run(sqlite3_stmt* statement, const std::string& what);

  std::string path_;
  // Values are cached in memory; reads never touch the file.
  std::map<std::string, PrefValue> cache_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;  // prepared once, reused by every write
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::string error_;  // last write failure, see TakeError()
};

}  // namespace sp
