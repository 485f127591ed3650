// The durable preference store: one SQLite file, one transaction per write.
// Nothing is kept in memory: every read asks the file, so a value written by
// another program (a second copy of the game, the sqlite3 tool) is seen at
// once.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/prefs/pref_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sp {

class SqlitePrefStore : public PrefStore {
 public:
  // Opens (or creates, with its folders) the store at path. Only a damaged
  // file (not a database, corrupt, not a store of this game) is moved aside
  // as "<path>.damaged-<unix seconds>" and a fresh store started; `note` then
  // receives one line saying so. Any other failure (no permission, a folder
  // in its place, a read-only file, a full disk) leaves the path as it is
  // and returns null, `note` saying why.
  static std::unique_ptr<SqlitePrefStore> Open(const std::string& path, std::string* note);
  // The values of a store that Open refused but that can still be read (a
  // read-only file); empty when there are none to be had.
  static std::map<std::string, PrefValue> ReadValues(const std::string& path);

  ~SqlitePrefStore() override;
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  std::optional<PrefValue> Get(const std::string& key) const override;
  bool SetInt(const std::string& key, int32_t value) override;
  bool SetText(const std::string& key, const std::string& value) override;
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  std::map<std::string, PrefValue> All() const override;
  // BEGIN IMMEDIATE ... COMMIT: another program's writes wait (up to the busy
  // time-out) until this one ends.
  bool Transact(const std::function<void()>& change) override;

  // Default location: $XDG_DATA_HOME/sandpiper-bistro/prefs.sqlite3, or
  // ~/.local/share/sandpiper-bistro/prefs.sqlite3 when XDG_DATA_HOME is unset,
  // empty or relative.
  static std::string DefaultPath();

 private:
  // How an attempt to open the file ended.
  enum class Outcome {
    kOpened,
    kDamaged,  // not a usable store of ours: move it aside and start fresh
    kFailed,   // moving the file would not help (no permission, read-only, disk full, locked)
  };

  explicit SqlitePrefStore(std::string path) : path_(std::move(path)) {}
  Outcome Connect(int flags, std::string* problem);
  Outcome CheckIdentity(bool* fresh, std::string* problem);
  Outcome Prepare(std::string* problem);
  Outcome Fail(std::string* problem, bool schemaMismatchIsDamage = false) const;
  bool Exec(const char* sql);
  bool QueryInt(const char* sql, int* value);
  // The value of the row `statement` stands on; none for a value that cannot
  // be read (a hand-edited row), reported once per key.
  std::optional<PrefValue> RowValue(sqlite3_stmt* statement, const std::string& key) const;
  bool Put(const std::string& key, const PrefValue& value);
  // Steps a statement to its end and resets it; a failure is reported.
  bool Run(sqlite3_stmt* statement, const std::string& what, const char* tellPrefix) const;
  void Trouble(const std::string& what, const char* tellPrefix) const;

  std::string path_;
  sqlite3* db_ = nullptr;
  // Prepared once, reused by every call.
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* all_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  bool inTransaction_ = false;
  mutable bool failedInTransaction_ = false;
  mutable std::set<std::string> reportedKeys_;  // keys whose value cannot be read, told once
};

}  // namespace sp
