// The durable preference store: one SQLite file, one transaction per write,
// every read from the file.
#include "platform/prefs/sqlite_pref_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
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
constexpr int kBusyTimeoutMs = 2000;  // another program writing the file
enum Kind { kInt = 0, kText = 1 };
constexpr const char* kNotSaved = "Progress could not be saved: ";
constexpr const char* kNotRead = "Progress could not be read: ";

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

// Something other than a file (a folder, a device) where the store should be.
bool NotAFile(const std::string& path, std::string* problem) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status) || fs::is_regular_file(status)) return false;
  *problem = fs::is_directory(status) ? "it is a folder" : "it is not a file";
  return true;
}

// One Open at a time in the folder: two copies of the game setting up one fresh file at once
// could each set it up, and SQLite may then lose the writes of one of them.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder)
      : fd_(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~FolderLock() {
    if (fd_ >= 0) close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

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

// The connection's last error in a player's words.
std::string PlayerReason(sqlite3* db) {
  const int code = sqlite3_errcode(db);
  const int system = sqlite3_system_errno(db);
  if (code == SQLITE_FULL || system == ENOSPC || system == EDQUOT) return "disk full";
  if (code == SQLITE_READONLY || system == EROFS) return "the save file is read-only";
  if (system == EACCES || system == EPERM) return "permission denied";
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return "the save is in use by another program";
  if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) return "the save file is damaged";
  return sqlite3_errstr(code);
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
  const fs::path folder = fs::path(path).parent_path();
  if (!MakeFolder(folder, &problem)) {
    *note = Unusable(path, problem);
    return nullptr;
  }
  const FolderLock lock(folder);
  if (NotAFile(path, &problem)) {
    *note = Unusable(path, problem);
    return nullptr;
  }

  std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(path));
  Outcome outcome = store->Connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &problem);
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
  if (store->Connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &freshProblem) == Outcome::kOpened)
    return store;
  *note += ", but a fresh store cannot be made (" + freshProblem + ")";
  return nullptr;
}

std::map<std::string, PrefValue> SqlitePrefStore::ReadValues(const std::string& path) {
  SqlitePrefStore store(path);
  std::string problem;
  if (!Exists(path) || NotAFile(path, &problem) ||
      store.Connect(SQLITE_OPEN_READONLY, &problem) != Outcome::kOpened)
    return {};
  return store.All();
}

SqlitePrefStore::~SqlitePrefStore() {
  for (sqlite3_stmt* statement :
       {get_, all_, put_, delete_, deleteAll_, begin_, commit_, rollback_})
    sqlite3_finalize(statement);
  sqlite3_close(db_);
}

SqlitePrefStore::Outcome SqlitePrefStore::Connect(int flags, std::string* problem) {
  // db_ is set even when opening fails, so Fail() can read the reason and the destructor close it.
  if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) return Fail(problem);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Until the file is known to be ours, closing must not fold a foreign write-ahead log into it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  bool fresh = false;
  Outcome outcome = CheckIdentity(&fresh, problem);
  if (outcome != Outcome::kOpened || (flags & SQLITE_OPEN_READONLY)) {
    return outcome == Outcome::kOpened ? Prepare(problem) : outcome;
  }
  // A file the player may read but not write opens read-only.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    *problem = "the file is read-only";
    return Outcome::kFailed;
  }
  // A committed write survives a killed process and a power cut: the log is synced on every
  // commit. Should the file system refuse WAL, the rollback journal with FULL is as safe.
  if (!Exec("PRAGMA journal_mode = WAL") || !Exec("PRAGMA synchronous = FULL") ||
      (fresh && !Exec(CreateSchemaSql().c_str()))) {
    return Fail(problem);
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return Prepare(problem);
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

SqlitePrefStore::Outcome SqlitePrefStore::Prepare(std::string* problem) {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&get_, "SELECT kind, ivalue, tvalue FROM prefs WHERE key = ?1"},
      {&all_, "SELECT kind, ivalue, tvalue, key FROM prefs"},
      {&put_, "REPLACE INTO prefs VALUES (?1, ?2, ?3, ?4)"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const auto& [statement, sql] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) !=
        SQLITE_OK) {
      return Fail(problem, true);
    }
  }
  return Outcome::kOpened;
}

// Describes the connection's last error and sorts it: signs of a damaged or foreign file, or a
// condition that moving the file aside would not cure.
SqlitePrefStore::Outcome SqlitePrefStore::Fail(std::string* problem,
                                               bool schemaMismatchIsDamage) const {
  const int code = db_ ? sqlite3_errcode(db_) : SQLITE_NOMEM;
  *problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  const int systemError = db_ ? sqlite3_system_errno(db_) : 0;
  if ((code == SQLITE_CANTOPEN || code == SQLITE_IOERR) && systemError != 0) {
    *problem += std::string(": ") + std::strerror(systemError);
  }
  if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) return Outcome::kDamaged;
  // Our statements do not fit the file's tables.
  if (code == SQLITE_ERROR && schemaMismatchIsDamage) return Outcome::kDamaged;
  return Outcome::kFailed;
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

bool SqlitePrefStore::SetInt(const std::string& key, int32_t value) {
  return Put(key, value);
}

bool SqlitePrefStore::SetText(const std::string& key, const std::string& value) {
  return Put(key, value);
}

bool SqlitePrefStore::DeleteKey(const std::string& key) {
  BindText(delete_, 1, key);
  return Run(delete_, "delete \"" + key + "\"", kNotSaved);
}

bool SqlitePrefStore::DeleteAll() {
  return Run(deleteAll_, "delete all preferences", kNotSaved);
}

std::map<std::string, PrefValue> SqlitePrefStore::All() const {
  std::map<std::string, PrefValue> values;
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(all_)) == SQLITE_ROW) {
    std::string key = ColumnText(all_, 3);
    if (std::optional<PrefValue> value = RowValue(all_, key)) values[key] = std::move(*value);
  }
  if (step != SQLITE_DONE) Trouble("read the preferences", kNotRead);
  sqlite3_reset(all_);
  return values;
}

bool SqlitePrefStore::Transact(const std::function<void()>& change) {
  if (inTransaction_) {  // joins the change already under way
    change();
    return !failedInTransaction_;
  }
  if (!Run(begin_, "begin a change", kNotSaved)) return false;
  inTransaction_ = true;
  failedInTransaction_ = false;
  change();
  inTransaction_ = false;
  if (!failedInTransaction_ && Run(commit_, "save a change", kNotSaved)) return true;
  if (!sqlite3_get_autocommit(db_)) Run(rollback_, "undo a change", kNotSaved);
  return false;
}

std::unique_ptr<PrefStore> OpenDurablePrefStore(const std::string& location, std::string* note) {
  return SqlitePrefStore::Open(location, note);
}

std::map<std::string, PrefValue> ReadDurablePrefValues(const std::string& location) {
  return SqlitePrefStore::ReadValues(location);
}

std::string DefaultPrefStoreLocation() {
  return SqlitePrefStore::DefaultPath();
}

std::string SqlitePrefStore::DefaultPath() {
  return (XdgFolder("XDG_DATA_HOME", ".local/share") / "sandpiper-bistro" / "prefs.sqlite3")
      .string();
}

std::optional<PrefValue> SqlitePrefStore::Get(const std::string& key) const {
  BindText(get_, 1, key);
  std::optional<PrefValue> value;
  const int step = sqlite3_step(get_);
  if (step == SQLITE_ROW) {
    value = RowValue(get_, key);
  } else if (step != SQLITE_DONE) {
    Trouble("read \"" + key + "\"", kNotRead);
  }
  sqlite3_reset(get_);  // ends the read, so the next one sees other programs' writes
  return value;
}

std::optional<PrefValue> SqlitePrefStore::RowValue(sqlite3_stmt* statement,
                                                   const std::string& key) const {
  std::string held = "no value of its kind";
  const int kind = sqlite3_column_int(statement, 0);
  if (kind == kInt && sqlite3_column_type(statement, 1) == SQLITE_INTEGER) {
    const sqlite3_int64 number = sqlite3_column_int64(statement, 1);
    if (number >= INT32_MIN && number <= INT32_MAX) return static_cast<int32_t>(number);
    held = std::to_string(number) + ", outside the 32-bit range";
  } else if (kind == kText && sqlite3_column_type(statement, 2) == SQLITE_TEXT) {
    return ColumnText(statement, 2);
  }
  if (reportedKeys_.insert(key).second) {
    Report({"preference store " + path_ + ": \"" + key + "\" holds " + held +
                "; it reads as its default",
            ""});
  }
  return std::nullopt;
}

bool SqlitePrefStore::Put(const std::string& key, const PrefValue& value) {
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
  return Run(put_, "save \"" + key + "\"", kNotSaved);
}

bool SqlitePrefStore::Run(sqlite3_stmt* statement, const std::string& what,
                          const char* tellPrefix) const {
  // Once a step of a change failed, SQLite may have undone the change already: a later write
  // would land on its own.
  if (inTransaction_ && failedInTransaction_) return false;
  const bool done = sqlite3_step(statement) == SQLITE_DONE;
  if (!done) Trouble(what, tellPrefix);
  sqlite3_reset(statement);
  return done;
}

// Reports the connection's last error; inside Transact the change is then undone.
void SqlitePrefStore::Trouble(const std::string& what, const char* tellPrefix) const {
  if (inTransaction_) failedInTransaction_ = true;
  Report({"preference store " + path_ + " could not " + what + " (" + sqlite3_errmsg(db_) + ")",
          tellPrefix + PlayerReason(db_)});
}

}  // namespace sp
