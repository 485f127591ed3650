// The durable store's own duties: recovering from damaged files, surviving a killed process,
// reporting failed writes and finding its default place.
#include "platform/prefs/sqlite_pref_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/platform/prefs/temp_folder.h"

namespace sp {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

// Reads the file unchanged, zero bytes included. A file that cannot be opened gives an empty
// string and no failure.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces what the file held. The stream is a temporary, so it is flushed and closed before the
// function returns.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Works through a connection of its own, beside any store that has the file open. The ASSERT
// leaves only this helper, not the test that called it.
void RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // Leaves a write-ahead log behind, as a program that was closed mid-way would.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The moved-aside copies of path, without their -wal and -shm siblings.
std::vector<std::string> DamagedCopies(const std::string& path) {
  // For a store named prefs.sqlite3 this is "prefs.sqlite3.damaged-"; what follows it in a copy's
  // name is left open.
  const std::string prefix = fs::path(path).filename().string() + ".damaged-";
  std::vector<std::string> copies;
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
    const std::string name = entry.path().filename().string();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // name begins with the prefix.
    if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos) {
      copies.push_back(entry.path().string());
    }
  }
  return copies;
}

// The fixed seed gives the same bytes in every run, so a failure can be repeated.
void MakeRandomBytes(const std::string& path) {
  std::mt19937 random(7);
  std::string bytes(8192, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  WriteBytes(path, bytes);
}

void MakeTextFile(const std::string& path) {
  WriteBytes(path, "PlayerMoney=120\ngameMode=CAREER\n");
}

// SQLite itself has nothing against this file. The store has to notice that the tables are not its
// own, which is why the expected reason is not one of SQLite's messages.
void MakeForeignDatabase(const std::string& path) {
  RunSql(path,
         "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
}

// In this journal mode the rows go to the -wal file first, and RunSql closes without copying them
// back. The case therefore has a log that must move together with the database.
void MakeForeignDatabaseWithLog(const std::string& path) {
  RunSql(path,
         "PRAGMA journal_mode = WAL; CREATE TABLE scores(name TEXT, points INTEGER);"
         "INSERT INTO scores VALUES('a', 1);");
}

// Starts from a real store with a value in it, so only the version number makes it unacceptable.
// The inner block closes the store before RunSql changes that number.
void MakeNewerStore(const std::string& path) {
  {
    auto store = SqlitePrefStore::Open(path, nullptr);
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 5);
  }
  RunSql(path, "PRAGMA user_version = 2;");
}

// About 300 * 200 = 60000 bytes of values spread the data over many pages, so cutting the file in
// half removes pages that the rest still refers to. The store is closed before the cut and cannot
// write afterwards.
void MakeTruncatedStore(const std::string& path) {
  {
    auto store = SqlitePrefStore::Open(path, nullptr);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 300; ++i) store->SetText("key" + std::to_string(i), std::string(200, 'v'));
  }
  fs::resize_file(path, fs::file_size(path) / 2);
}

// One way to spoil a file: make writes it at the path given, and reason is a part of the message
// that opening it must produce.
struct DamageCase {
  const char* name;
  void (*make)(const std::string& path);
  const char* reason;  // expected inside the note's parentheses
};

// "file is not a database" and "malformed" are SQLite's own words; the other reason comes from the
// store's check of a database that SQLite can read.
const DamageCase kDamageCases[] = {
    {"random bytes", MakeRandomBytes, "file is not a database"},
    {"text file", MakeTextFile, "file is not a database"},
    {"foreign database", MakeForeignDatabase, "not a preference store of this game"},
    {"foreign database with its log", MakeForeignDatabaseWithLog,
     "not a preference store of this game"},
    {"store of a newer version", MakeNewerStore, "not a preference store of this game"},
    {"truncated store", MakeTruncatedStore, "malformed"},
};

TEST(SqlitePrefStore, MovesDamagedFileAsideWithItsBytesAndStartsFresh) {
  for (const DamageCase& damage : kDamageCases) {
    SCOPED_TRACE(damage.name);
    TempFolder folder;
    const std::string path = folder.File("prefs.sqlite3");
    damage.make(path);
    // Read before Open, since opening moves the file away and puts a fresh one at the same path.
    const std::string bytes = ReadBytes(path);
    // Only some of the cases leave a log; without one there is nothing to compare later.
    const std::optional<std::string> log =
        fs::exists(path + "-wal") ? std::optional(ReadBytes(path + "-wal")) : std::nullopt;

    std::string note;
    auto store = SqlitePrefStore::Open(path, &note);
    ASSERT_NE(store, nullptr) << note;
    const std::vector<std::string> copies = DamagedCopies(path);
    ASSERT_EQ(copies.size(), 1u);
    // Compared as a whole: a dump of kilobytes of binary would hide the message.
    EXPECT_TRUE(ReadBytes(copies[0]) == bytes) << "the damaged copy differs from the file";
    // SQLite finds a log by the database's name plus "-wal", so the moved log must carry the
    // copy's new name to stay of use.
    if (log) {
      EXPECT_TRUE(ReadBytes(copies[0] + "-wal") == *log) << "its log differs from the file's";
    }
    EXPECT_THAT(note, StartsWith("preference store " + path + " was damaged ("));
    EXPECT_THAT(note, HasSubstr(damage.reason));
    EXPECT_THAT(note, HasSubstr("); moved to " + copies[0] + "; starting fresh"));
    EXPECT_TRUE(store->All().empty());

    // The fresh store has to be a lasting one: it is written, closed and opened again. The note
    // still holds the damage message at that point, so the empty note also shows that Open clears
    // it.
    store->SetInt("after", 5);
    store.reset();
    store = SqlitePrefStore::Open(path, &note);
    ASSERT_NE(store, nullptr) << note;
    EXPECT_EQ(note, "");
    EXPECT_EQ(store->GetInt("after"), 5);
  }
}

TEST(SqlitePrefStore, RepeatedDamageKeepsEveryDamagedCopy) {
  TempFolder folder;
  const std::string path = folder.File("prefs.sqlite3");
  std::string note;
  // Both happen within the same second as a rule, so both copies want the same name.
  WriteBytes(path, "first damage");
  // The returned store is a temporary and is closed at the end of the statement, before the file
  // is overwritten with the second damage.
  ASSERT_NE(SqlitePrefStore::Open(path, &note), nullptr) << note;
  WriteBytes(path, "second damage");
  ASSERT_NE(SqlitePrefStore::Open(path, &note), nullptr) << note;

  std::vector<std::string> contents;
  for (const std::string& copy : DamagedCopies(path)) contents.push_back(ReadBytes(copy));
  // The order in which a folder lists its files is not fixed, so the two contents are compared
  // without regard to order.
  EXPECT_THAT(contents, testing::UnorderedElementsAre("first damage", "second damage"));
}

TEST(SqlitePrefStore, CreatesMissingFolders) {
  TempFolder folder;
  const std::string path = folder.File("a/b/prefs.sqlite3");
  // Filled beforehand to show that a successful Open empties the note and does not just leave it
  // alone.
  std::string note = "stale";
  auto store = SqlitePrefStore::Open(path, &note);
  ASSERT_NE(store, nullptr) << note;
  EXPECT_EQ(note, "");
  store->SetInt("Coins", 3);
  EXPECT_TRUE(fs::is_regular_file(path));
}

// A plain file stands where the path needs a folder. The last check makes sure that this file is
// neither replaced nor moved aside as damaged.
TEST(SqlitePrefStore, ReturnsNullWithNoteWhenFolderCannotBeMade) {
  TempFolder folder;
  WriteBytes(folder.File("blocker"), "a file where a folder should be");
  const std::string path = folder.File("blocker/prefs.sqlite3");
  std::string note;
  EXPECT_EQ(SqlitePrefStore::Open(path, &note), nullptr);
  EXPECT_THAT(note, StartsWith("preference store " + path + " cannot be created (folder "));
  EXPECT_THAT(note, HasSubstr("Not a directory"));
  EXPECT_EQ(ReadBytes(folder.File("blocker")), "a file where a folder should be");
}

TEST(SqlitePrefStore, ReturnsNullWithNoteWhenFolderIsReadOnly) {
  TempFolder folder;
  const fs::path locked = folder.path() / "locked";
  fs::create_directory(locked);
  // The folder can be listed and entered, but no file can be made in it.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  // Root may write in spite of the permission bits, and then the failure under test cannot happen.
  if (access(locked.c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write anywhere";
  const std::string path = (locked / "prefs.sqlite3").string();
  std::string note;
  EXPECT_EQ(SqlitePrefStore::Open(path, &note), nullptr);
  EXPECT_THAT(note, StartsWith("preference store " + path + " cannot be created ("));
  EXPECT_THAT(note, HasSubstr("Permission denied"));
  fs::permissions(locked, fs::perms::owner_all);
}

// A child process writes and sends the index of each write through a pipe once the call has
// returned; the parent kills it and looks for every index it received. A write that was under way
// at the kill has no acknowledgement and is not checked.
TEST(SqlitePrefStore, KeepsEveryAcknowledgedWriteWhenKilled) {
  TempFolder folder;
  const std::string path = folder.File("prefs.sqlite3");
  const auto key = [](int32_t i) { return "k" + std::to_string(i); };
  const auto text = [](int32_t i) { return "value " + std::to_string(i); };
  int acks[2];
  ASSERT_EQ(pipe(acks), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Writes until killed, acknowledging each write only once the call has returned.
    close(acks[0]);
    auto store = SqlitePrefStore::Open(path, nullptr);
    // If the store did not open, the loop ends at once and no index is sent, which the parent
    // notices by the count.
    for (int32_t i = 0; store && i < 1000000; ++i) {
      // Even indexes are stored as numbers and odd ones as text, so both kinds are tried. The
      // check after the kill uses the same rule.
      const bool saved = i % 2 == 0 ? store->SetInt(key(i), i) : store->SetText(key(i), text(i));
      // A write this small to a pipe is not split, so the parent reads whole indexes even when the
      // child is killed in between.
      if (!saved || write(acks[1], &i, sizeof i) != sizeof i) break;
    }
    // Ends the child on the spot, so it does not go on to run the parent's remaining tests.
    _exit(0);
  }
  // The parent must give up its own writing end; while that stays open, the draining loop after
  // the kill would wait for ever and not see the end.
  close(acks[1]);
  int32_t acknowledged = -1;
  int32_t index = 0;
  // Index 199 is the 200th write, so the kill comes while the child is busy writing. The loop also
  // ends if the child stops early and closes the pipe.
  while (acknowledged < 199 && read(acks[0], &index, sizeof index) == sizeof index) {
    acknowledged = index;
  }
  // This signal cannot be caught, so the child has no chance to close its store.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // Acknowledgements still in the pipe were sent for writes that returned before the kill.
  while (read(acks[0], &index, sizeof index) == sizeof index) acknowledged = index;
  close(acks[0]);
  // Makes sure that the child died by the kill and had not finished or given up by itself.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  ASSERT_GE(acknowledged, 199);

  std::string note;
  auto store = SqlitePrefStore::Open(path, &note);
  ASSERT_NE(store, nullptr) << note;
  // A store whose writer was killed must open as it is; taking it for damaged would start an empty
  // one.
  EXPECT_EQ(note, "");
  std::vector<int32_t> lost;
  for (int32_t i = 0; i <= acknowledged; ++i) {
    const bool kept =
        i % 2 == 0 ? store->GetInt(key(i), -1) == i : store->GetText(key(i)) == text(i);
    if (!kept) lost.push_back(i);
  }
  EXPECT_THAT(lost, testing::IsEmpty()) << "of " << acknowledged + 1 << " acknowledged writes";
}

// Eight processes are made first and held at a pipe, then released together, so that their first
// opening of the same new file overlaps as far as possible.
TEST(SqlitePrefStore, CopiesOfTheGameStartingAtOnceOnAFreshFileAllOpenIt) {
  TempFolder folder;
  const std::string path = folder.File("prefs.sqlite3");
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < 8; ++i) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Each child closes its copy of the writing end, or its own read below would never come to
      // an end.
      close(start[1]);
      char go = 0;
      // No byte is ever sent: read returns 0 once every writing end is closed, and any other
      // result is an error.
      if (read(start[0], &go, 1) != 0) _exit(2);  // all go when the pipe closes
      auto store = SqlitePrefStore::Open(path, nullptr);
      // Status 0 means that this copy both opened the store and saved its own key.
      _exit(store && store->SetInt("copy" + std::to_string(i), i) ? 0 : 1);
    }
    children.push_back(child);
  }
  close(start[0]);
  // Closing the last writing end is the starting signal for all the children.
  close(start[1]);
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  auto store = SqlitePrefStore::Open(path, nullptr);
  ASSERT_NE(store, nullptr);
  // Eight different keys in one file show that no copy replaced the file or undid what another had
  // written.
  EXPECT_EQ(store->All().size(), 8u);
}

// Caps the size of every file this process writes, as a full disk would.
class FileSizeLimit {
 public:
  // By default the signal for passing the limit ends the process. While it is ignored, the write
  // fails with an error instead, which the store can handle.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the soft
    // one again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit goes back before the handler, so at no moment does the small limit apply with the
  // signal's former effect in force.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t previousHandler_ = nullptr;
};

// A fresh store that collects what it reports.
class WatchedStore : public testing::Test {
 protected:
  void SetUp() override {
    std::string note;
    store = SqlitePrefStore::Open(path, &note);
    ASSERT_NE(store, nullptr) << note;
    // Set after opening, so the list holds only what happens in use; what opening has to say goes
    // into the note.
    store->SetTroubleListener([this](const PrefTrouble& t) { troubles.push_back(t); });
  }
  TempFolder folder;
  // Members are initialised in the order they are declared, so folder must stand before path,
  // which asks it for the file name.
  const std::string path = folder.File("prefs.sqlite3");
  std::unique_ptr<SqlitePrefStore> store;
  std::vector<PrefTrouble> troubles;
};

TEST_F(WatchedStore, FailedWriteChangesNothingAndIsReported) {
  ASSERT_TRUE(store->SetInt("Coins", 1));
  {
    FileSizeLimit limit(64 * 1024);
    // 1 << 20 is 1 MiB, sixteen times the 64 KiB that a file may reach here, so the value cannot
    // be saved. The inner block ends the limit before the next write.
    EXPECT_FALSE(store->SetText("big", std::string(1 << 20, 'x')));
  }
  // The store must not show a value that it failed to save; the check after reopening asks the
  // same of the file.
  EXPECT_FALSE(store->HasKey("big"));
  // One failed write gives one report. Its line names the file and the key, while tell is worded
  // without either.
  ASSERT_EQ(troubles.size(), 1u);
  EXPECT_THAT(troubles[0].line,
              StartsWith("preference store " + path + " could not save \"big\" ("));
  EXPECT_THAT(troubles[0].tell, StartsWith("Progress could not be saved: "));

  // The same store goes on working once there is room, and the good write adds no report.
  EXPECT_TRUE(store->SetInt("Coins", 2));
  EXPECT_EQ(troubles.size(), 1u);
  store.reset();
  std::string note;
  auto reopened = SqlitePrefStore::Open(path, &note);
  ASSERT_NE(reopened, nullptr) << note;
  EXPECT_EQ(reopened->GetInt("Coins"), 2);
  EXPECT_FALSE(reopened->HasKey("big"));
}

TEST_F(WatchedStore, TransactLandsAllItsWritesOrNone) {
  ASSERT_TRUE(store->SetInt("PlayerMoney", 1000));
  // The new balance comes from a read inside the change: 1000 - 300 = 700. Transact returns true
  // only when the writes have landed together.
  const bool bought = store->Transact([&] {
    store->SetInt("PlayerMoney", store->GetInt("PlayerMoney") - 300);
    store->SetInt("shopItem-1", 1);
  });
  EXPECT_TRUE(bought);
  EXPECT_EQ(store->GetInt("PlayerMoney"), 700);

  // Bigger than the page cache, so the write itself fails, not only the commit.
  bool big = true;
  bool later = true;  // a write after the failed one would land on its own
  {
    FileSizeLimit limit(64 * 1024);
    EXPECT_FALSE(store->Transact([&] {
      // This write comes before the one that fails and may succeed by itself, yet it has to be
      // undone: the balance is 700 again afterwards.
      store->SetInt("PlayerMoney", 0);
      big = store->SetText("big", std::string(8 << 20, 'x'));
      // After an error such as a full disk SQLite may end the transaction by itself, and a
      // following statement would then be saved alone. The store has to refuse it until the change
      // is over.
      later = store->SetInt("shopItem-2", 1);
    }));
  }
  EXPECT_FALSE(big);
  EXPECT_FALSE(later);
  EXPECT_EQ(store->GetInt("PlayerMoney"), 700);
  EXPECT_FALSE(store->HasKey("shopItem-2"));
  EXPECT_FALSE(store->HasKey("big"));
  // Only asks for at least one report, as a failed change may be reported by its writes and by the
  // whole.
  EXPECT_FALSE(troubles.empty());
  EXPECT_TRUE(store->SetInt("after", 1)) << "the store is usable after a failed change";
}

TEST_F(WatchedStore, ReadsWhatAnotherProgramWroteAtOnce) {
  ASSERT_TRUE(store->SetInt("PlayerMoney", 1000));
  ASSERT_TRUE(store->SetText("gameMode", "CAREER"));
  // Read once before the outside change, so a store that kept this value in memory would be caught
  // answering 1000 below.
  EXPECT_EQ(store->GetInt("PlayerMoney"), 1000);

  // The second connection changes, removes and adds a row while the store stays open. The columns
  // are key, kind, ivalue and tvalue, where kind 0 is a number and kind 1 a text.
  RunSql(path,
         "UPDATE prefs SET ivalue = 700 WHERE key = 'PlayerMoney';"
         "DELETE FROM prefs WHERE key = 'gameMode';"
         "INSERT INTO prefs VALUES ('shopItem-1', 0, 1, NULL);");
  EXPECT_EQ(store->GetInt("PlayerMoney"), 1000 - 300);
  EXPECT_FALSE(store->HasKey("gameMode"));
  EXPECT_EQ(store->All(),
            (std::map<std::string, PrefValue>{{"PlayerMoney", 700}, {"shopItem-1", 1}}));
  EXPECT_TRUE(troubles.empty());
}

// A row counts only if the column for its kind holds a value of that kind, and a number must also
// fit 32 bits. Other rows read as absent and are reported, and the store goes on.
TEST_F(WatchedStore, HandEditedValuesThatCannotBeReadReadAsTheDefault) {
  struct Case {
    const char* row;  // kind, ivalue, tvalue
    const char* held;
  };
  const Case cases[] = {
      {"0, 3000000000, NULL", "holds 3000000000, outside the 32-bit range"},
      {"0, -2147483649, NULL", "holds -2147483649, outside the 32-bit range"},
      {"0, 'abc', NULL", "holds no value of its kind"},
      {"0, 2.5, NULL", "holds no value of its kind"},
      {"0, NULL, '5'", "holds no value of its kind"},
      {"1, 5, NULL", "holds no value of its kind"},
      {"1, NULL, x'00ff'", "holds no value of its kind"},
  };
  // The largest number that is still allowed, to show that the range check does not refuse its own
  // limit.
  ASSERT_TRUE(store->SetInt("kept", 2147483647));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // The distance from the start of the array is the row's index, giving edited0, edited1 and so
    // on. A new key for each row matters because a key is reported only once.
    const std::string key = "edited" + std::to_string(&c - cases);
    RunSql(path, ("INSERT INTO prefs VALUES ('" + key + "', " + c.row + ");").c_str());
    // Forgets the reports for earlier rows, so the count below belongs to this key alone.
    troubles.clear();
    // Three rounds of three calls make nine reads, of both types, and must still give a single
    // report.
    for (int read = 0; read < 3; ++read) {
      EXPECT_EQ(store->GetInt(key, 7), 7);
      EXPECT_EQ(store->GetText(key, "d"), "d");
      EXPECT_FALSE(store->HasKey(key));
    }
    ASSERT_EQ(troubles.size(), 1u) << "one line for the key, however often it is read";
    EXPECT_EQ(troubles[0].line, "preference store " + path + ": \"" + key + "\" " + c.held +
                                    "; it reads as its default");
    // Nothing was lost by this program, so there is no message of the "Progress could not be
    // saved" sort.
    EXPECT_EQ(troubles[0].tell, "");
  }
  // All leaves out the seven unreadable rows, in agreement with HasKey.
  EXPECT_EQ(store->All(), (std::map<std::string, PrefValue>{{"kept", 2147483647}}));
}

// A folder under the store's name is not treated as a damaged file: Open gives up with a note,
// moves nothing aside and leaves the contents as they were.
TEST(SqlitePrefStore, LeavesAFolderInPlaceOfTheFileAlone) {
  TempFolder folder;
  const std::string path = folder.File("prefs.sqlite3");
  fs::create_directory(path);
  WriteBytes(path + "/inside", "kept");
  std::string note;
  EXPECT_EQ(SqlitePrefStore::Open(path, &note), nullptr);
  EXPECT_EQ(note, "preference store " + path + " cannot be opened (it is a folder)");
  EXPECT_THAT(DamagedCopies(path), testing::IsEmpty());
  EXPECT_EQ(ReadBytes(path + "/inside"), "kept");
}

// Sets or unsets an environment variable for the life of the object.
class ScopedVariable {
 public:
  // The old value is copied before the variable changes, since the pointer from getenv may not
  // stay valid. The name is kept only as a pointer, so it must outlive the object, as the literals
  // used here do.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // An empty optional means that the variable was not set before, so it is removed again and not
  // set to an empty text.
  ~ScopedVariable() { saved_ ? setenv(name_, saved_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(SqlitePrefStore, DefaultPathFollowsDataHomeElseHome) {
  struct Case {
    const char* dataHome;  // null: unset
    const char* expected;
  };
  // Only an absolute XDG_DATA_HOME is followed. When it is empty, unset or relative, the path is
  // built from HOME with .local/share added.
  const Case cases[] = {
      {"/data/x", "/data/x/sandpiper-bistro/prefs.sqlite3"},
      {"", "/home/cook/.local/share/sandpiper-bistro/prefs.sqlite3"},
      {nullptr, "/home/cook/.local/share/sandpiper-bistro/prefs.sqlite3"},
      {"relative/data", "/home/cook/.local/share/sandpiper-bistro/prefs.sqlite3"},
  };
  ScopedVariable home("HOME", "/home/cook");
  for (const Case& c : cases) {
    // The null pointer of the unset case cannot be printed as text, so a word takes its place in
    // the trace.
    SCOPED_TRACE(c.dataHome ? c.dataHome : "unset");
    // Lives for one round of the loop, so each case starts from the variable's former state, while
    // HOME stays the same for all of them.
    ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
    EXPECT_EQ(SqlitePrefStore::DefaultPath(), c.expected);
  }
}

}  // namespace
}  // namespace sp
