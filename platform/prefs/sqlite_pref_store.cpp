// The durable preference store: one SQLite file, one transaction per write.
#include "platform/prefs/sqlite_pref_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/prefs/xdg_folders.h"

namespace sp {

namespace {

namespace fs = std::filesystem;

constexpr int kApplicationId = 0x53704269;  // "SpBi" in the file header
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;  // another process writing the file
enum Kind { kInt = 0, kText = 1 };

// Files SQLite keeps beside the database; they belong to it and move with it.
constexpr const char* kSiblings[] = {"-wal", "-shm", "-journal"};

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// SQLite keeps its journal beside the file, so the folder must exist and be writable.
bool MakeFolder(fs::path folder, std::string* problem) {
  if (folder.empty()) folder = ".";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!ec && access(folder.c_str(), W_OK | X_OK) != 0) ec.assign(errno, std::generic_category());
  if (ec) *problem = "folder " + folder.string() + ": " + ec.message();
  return !ec;
}

std::string UnixSeconds() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

// Moves the file and its siblings to "<path>.damaged-<unix seconds>", with a counter appended
// when that name is taken, so an earlier damaged copy is never overwritten.
bool MoveAside(const std::string& path, std::string* target, std::string* problem) {
  const std::string base = path + ".damaged-" + UnixSeconds();
  *target = base;
  for (int n = 2; Exists(*target); ++n) *target = base + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, *target, ec);
  for (const char* sibling : kSiblings) {
    if (!ec && Exists(path + sibling)) fs::rename(path + sibling, *target + sibling, ec);
  }
  if (ec) *problem = ec.message();
  return !ec;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string Unusable(const std::string& path, const std::string& problem) {
  return "preference store " + path +
         (Exists(path) ? " cannot be opened (" : " cannot be created (") + problem + ")";
}

std::string CreateSchemaSql() {
  return "BEGIN;"
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,"
         " kind INTEGER NOT NULL CHECK (kind IN (0, 1)), ivalue INTEGER, tvalue TEXT)"
         " WITHOUT ROWID;"
         "PRAGMA application_id = " +
         std::to_string(kApplicationId) +
         ";PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";COMMIT;";
}

}  // namespace

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::string& path, std::string* note) {
  std::string ignored;
  if (!note) note = &ignored;
  note->clear();

  std::string problem;
  if (!MakeFolder(fs::path(path).parent_path(), &problem)) {
    *note = Unusable(path, problem);
    return nullptr;
  }

  std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(path));
  Outcome outcome = store->Connect(&problem);
  if (outcome == Outcome::kOpened) return store;
  store.reset();  // closes the file before it is moved
  if (outcome == Outcome::kFailed || !Exists(path)) {
    *note = Unusable(path, problem);
    return nullptr;
  }

  std::string target;
  std::string moveProblem;
  if (!MoveAside(path, &target, &moveProblem)) {
    *note = "preference store " + path + " was damaged (" + problem +
            ") and cannot be moved aside (" + moveProblem + ")";
    return nullptr;
  }
  *note = "preference store " + path + " was damaged (" + problem + "); moved to " + target +
          "; starting fresh";
  std::string freshProblem;
  store.reset(new SqlitePrefStore(path));
  if (store->Connect(&freshProblem) == Outcome::kOpened) return store;
  *note += ", but a fresh store cannot be made (" + freshProblem + ")";
  return nullptr;
}

SqlitePrefStore::~SqlitePrefStore() {
  sqlite3_finalize(put_);
  sqlite3_finalize(delete_);
  sqlite3_finalize(deleteAll_);
  sqlite3_close(db_);
}

SqlitePrefStore::Outcome SqlitePrefStore::Connect(std::string* problem) {
  // db_ is set even when opening fails, so Fail() can read the reason and the destructor close it.
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    return Fail(problem);
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Until the file is known to be ours, closing must not fold a foreign write-ahead log into it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  bool fresh = false;
  Outcome outcome = CheckIdentity(&fresh, problem);
  if (outcome != Outcome::kOpened) return outcome;
  // A committed write survives a killed process and a power cut: the log is synced on every
  // commit. Should the file system refuse WAL, the rollback journal with FULL is as safe.
  if (!Exec("PRAGMA journal_mode = WAL") || !Exec("PRAGMA synchronous = FULL") ||
      (fresh && !Exec(CreateSchemaSql().c_str()))) {
    return Fail(problem);
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return PrepareAndLoad(problem);
}

// Reads only: the file is not changed before it is known to be a healthy store of ours or new.
SqlitePrefStore::Outcome SqlitePrefStore::CheckIdentity(bool* fresh, std::string* problem) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &statement, nullptr) != SQLITE_OK) {
    return Fail(problem);
  }
  std::string check = sqlite3_step(statement) == SQLITE_ROW ? ColumnText(statement, 0) : "";
  if (sqlite3_finalize(statement) != SQLITE_OK) return Fail(problem);
  if (check != "ok") {
    *problem = "integrity check failed: " + check;
    return Outcome::kDamaged;
  }
  int applicationId = 0;
  int version = 0;
  int objects = 0;
  if (!QueryInt("PRAGMA application_id", &applicationId) ||
      !QueryInt("PRAGMA user_version", &version) ||
      !QueryInt("SELECT count(*) FROM sqlite_master", &objects)) {
    return Fail(problem);
  }
  *fresh = applicationId == 0 && version == 0 && objects == 0;
  if (*fresh || (applicationId == kApplicationId && version == kSchemaVersion)) {
    return Outcome::kOpened;
  }
  *problem = "not a preference store of this game: application id " +
             std::to_string(applicationId) + ", version " + std::to_string(version);
  return Outcome::kDamaged;
}

SqlitePrefStore::Outcome SqlitePrefStore::PrepareAndLoad(std::string* problem) {
  const unsigned flags = SQLITE_PREPARE_PERSISTENT;
  if (sqlite3_prepare_v3(db_, "REPLACE INTO prefs VALUES (?1, ?2, ?3, ?4)", -1, flags, &put_,
                         nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, flags, &delete_, nullptr) !=
          SQLITE_OK ||
      sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, flags, &deleteAll_, nullptr) != SQLITE_OK) {
    return Fail(problem);
  }
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, ivalue, tvalue FROM prefs", -1, &select,
                         nullptr) != SQLITE_OK) {
    return Fail(problem);
  }
  while (sqlite3_step(select) == SQLITE_ROW) {
    std::string key = ColumnText(select, 0);
    if (sqlite3_column_int(select, 1) == kInt) {
      cache_[key] = static_cast<int32_t>(sqlite3_column_int(select, 2));
    } else {
      cache_[key] = ColumnText(select, 3);
    }
  }
  if (sqlite3_finalize(select) != SQLITE_OK) return Fail(problem);
  return Outcome::kOpened;
}

// Describes the connection's last error and sorts it: signs of a damaged or foreign file, or a
// condition that moving the file aside would not cure.
SqlitePrefStore::Outcome SqlitePrefStore::Fail(std::string* problem) const {
  const int code = db_ ? sqlite3_errcode(db_) : SQLITE_NOMEM;
  *problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  const int systemError = db_ ? sqlite3_system_errno(db_) : 0;
  if ((code == SQLITE_CANTOPEN || code == SQLITE_IOERR) && systemError != 0) {
    *problem += std::string(": ") + std::strerror(systemError);
  }
  switch (code) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_ERROR:  // our statements do not fit the file's tables
      return Outcome::kDamaged;
    default:
      return Outcome::kFailed;
  }
}

bool SqlitePrefStore::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqlitePrefStore::QueryInt(const char* sql, int* value) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
  if (sqlite3_step(statement) == SQLITE_ROW) *value = sqlite3_column_int(statement, 0);
  return sqlite3_finalize(statement) == SQLITE_OK;
}

int32_t SqlitePrefStore::GetInt(const std::string& key, int32_t fallback) const {
  return ValueOr(cache_, key, fallback);
}

std::string SqlitePrefStore::GetText(const std::string& key, const std::string& fallback) const {
  return ValueOr(cache_, key, fallback);
}

bool SqlitePrefStore::HasKey(const std::string& key) const {
  return cache_.count(key) > 0;
}

void SqlitePrefStore::SetInt(const std::string& key, int32_t value) {
  Put(key, value);
}

void SqlitePrefStore::SetText(const std::string& key, const std::string& value) {
  Put(key, value);
}

void SqlitePrefStore::DeleteKey(const std::string& key) {
  cache_.erase(key);
  BindText(delete_, 1, key);
  Run(delete_, "delete \"" + key + "\"");
}

void SqlitePrefStore::DeleteAll() {
  cache_.clear();
  Run(deleteAll_, "delete all preferences");
}

std::map<std::string, PrefValue> SqlitePrefStore::All() const {
  return cache_;
}

std::string SqlitePrefStore::TakeError() {
  return std::exchange(error_, "");
}

std::string SqlitePrefStore::DefaultPath() {
  return (XdgFolder("XDG_DATA_HOME", ".local/share") / "sandpiper-bistro" / "prefs.sqlite3")
      .string();
}

void SqlitePrefStore::Put(const std::string& key, const PrefValue& value) {
  cache_[key] = value;
  BindText(put_, 1, key);
  if (const int32_t* number = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(put_, 2, kInt);
    sqlite3_bind_int(put_, 3, *number);
    sqlite3_bind_null(put_, 4);
  } else {
    sqlite3_bind_int(put_, 2, kText);
    sqlite3_bind_null(put_, 3);
    BindText(put_, 4, std::get<std::string>(value));
  }
  Run(put_, "save \"" + key + "\"");
}

// Steps a write in its own transaction; a failure leaves the cache as written and is kept for
// TakeError().
void SqlitePrefStore::Run(sqlite3_stmt* statement, const std::string& what) {
  if (sqlite3_step(statement) != SQLITE_DONE) {
    error_ = "preference store " + path_ + " could not " + what + " (" + sqlite3_errmsg(db_) + ")";
  }
  sqlite3_reset(statement);
}

}  // namespace sp
