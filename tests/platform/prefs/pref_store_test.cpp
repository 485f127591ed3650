// The behaviour every preference store shares, run against each store; the durable one is
// closed and reopened between writing and reading.
#include "platform/prefs/pref_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/memory_pref_store.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "tests/platform/prefs/temp_folder.h"

namespace sp {
namespace {

// Offers the same store() and Reopen() as the holder for the durable store, so one test body fits
// both.
class MemoryStoreHolder {
 public:
  PrefStore& store() { return store_; }
  void Reopen() {}  // nothing outlives the object, so there is nothing to reopen

 private:
  MemoryPrefStore store_;
};

// Keeps one file in a folder of its own and opens it anew on each Reopen, so values can reach the
// second store only through the file.
class SqliteStoreHolder {
 public:
  SqliteStoreHolder() { Reopen(); }
  // Any trouble reported during a test fails it here, even when the values read back look right.
  ~SqliteStoreHolder() { EXPECT_EQ(troubles_, "") << "the store reported troubles"; }
  PrefStore& store() { return *store_; }
  void Reopen() {
    // The old store must be closed before the file is opened again; otherwise the test would not
    // show that closing keeps the values.
    store_.reset();
    std::string note;
    store_ = SqlitePrefStore::Open(folder_.File("prefs.sqlite3"), &note);
    // Leaves Reopen when no store was opened, before the next lines use the pointer.
    ASSERT_NE(store_, nullptr) << note;
    // An empty note means that the file was opened as it was, with nothing moved aside.
    EXPECT_EQ(note, "");
    // The listener is set on one store object, so each newly opened store needs it again.
    store_->SetTroubleListener([this](const PrefTrouble& t) { troubles_ += t.line + "\n"; });
  }

 private:
  // Declared first and so destroyed last: the store has closed its file before the folder object
  // goes.
  TempFolder folder_;
  std::unique_ptr<SqlitePrefStore> store_;
  std::string troubles_;
};

// The tests reach store() and Reopen() through this->, because a base class that depends on the
// template parameter is not searched for plain names.
template <typename Holder>
class PrefStoreContract : public testing::Test {
 protected:
  PrefStore& store() { return holder_.store(); }
  void Reopen() { holder_.Reopen(); }

 private:
  Holder holder_;
};

// Gives the two runs of each test the names Memory and Sqlite in the report, where GoogleTest
// would otherwise number them.
struct StoreNames {
  template <typename Holder>
  static std::string GetName(int) {
    return std::is_same_v<Holder, MemoryStoreHolder> ? "Memory" : "Sqlite";
  }
};

using Stores = testing::Types<MemoryStoreHolder, SqliteStoreHolder>;
TYPED_TEST_SUITE(PrefStoreContract, Stores, StoreNames);

// Covers both ends of the 32-bit range and a key with an accent and quotes. The fallback 99 is
// none of the stored values, so a lost key cannot pass for a kept one.
TYPED_TEST(PrefStoreContract, KeepsIntsAcrossReopen) {
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"zero", 0},         {"one", 1},         {"minusOne", -1},
      {"min", INT32_MIN},  {"max", INT32_MAX}, {"PlayerMoney", 123456},
      {"kéy 'quoted'", 7}, {"", 42},
  };
  for (const auto& [key, value] : cases) this->store().SetInt(key, value);
  this->Reopen();
  for (const auto& [key, value] : cases) {
    EXPECT_TRUE(this->store().HasKey(key)) << key;
    EXPECT_EQ(this->store().GetInt(key, 99), value) << key;
  }
}

TYPED_TEST(PrefStoreContract, KeepsTextsAcrossReopen) {
  // The text with a zero byte gives its length, 6 + 1 + 5 = 12, and must come back whole. The one
  // with quotes and SQL words must be kept as data and never run as a statement.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"plain", "FREEPLAY"},
      {"unicode", "café ñ 日本語 🍔"},
      {"quotes", "it's \"quoted\"; DROP TABLE prefs; --"},
      {"lines", "first\nsecond\r\n\ttab"},
      {"nul", std::string("before\0after", 12)},
      {"long", std::string(100000, 'x')},
  };
  for (const auto& [key, value] : cases) this->store().SetText(key, value);
  this->Reopen();
  for (const auto& [key, value] : cases) {
    EXPECT_TRUE(this->store().HasKey(key)) << key;
    EXPECT_EQ(this->store().GetText(key, "fallback"), value) << key;
  }
}

// Types are not converted: the text "7" does not read as the number 7 but as 0, or as the fallback
// given.
TYPED_TEST(PrefStoreContract, ReadsOtherTypeAsFallback) {
  this->store().SetInt("number", 5);
  this->store().SetText("text", "7");
  this->Reopen();
  EXPECT_EQ(this->store().GetText("number"), "");
  EXPECT_EQ(this->store().GetText("number", "fallback"), "fallback");
  EXPECT_EQ(this->store().GetInt("text"), 0);
  EXPECT_EQ(this->store().GetInt("text", -3), -3);
}

TYPED_TEST(PrefStoreContract, ReadsAbsentKeyAsFallback) {
  this->store().SetInt("present", 1);
  EXPECT_FALSE(this->store().HasKey("absent"));
  EXPECT_EQ(this->store().GetInt("absent"), 0);
  EXPECT_EQ(this->store().GetInt("absent", 1), 1);
  EXPECT_EQ(this->store().GetText("absent"), "");
  EXPECT_EQ(this->store().GetText("absent", "none"), "none");
}

// The last write decides both value and type. "key" ends as text after three numbers and "swapped"
// ends as a number, and neither leaves its earlier value readable under the old type.
TYPED_TEST(PrefStoreContract, OverwriteReplacesValueAndType) {
  this->store().SetInt("key", 1);
  this->store().SetInt("key", 2);
  this->store().SetText("swapped", "text first");
  this->store().SetInt("swapped", 3);
  this->store().SetInt("key", 4);
  this->store().SetText("key", "now text");
  this->Reopen();
  EXPECT_EQ(this->store().GetText("key"), "now text");
  EXPECT_EQ(this->store().GetInt("key", -1), -1);
  EXPECT_EQ(this->store().GetInt("swapped"), 3);
  EXPECT_EQ(this->store().GetText("swapped", "-"), "-");
}

TYPED_TEST(PrefStoreContract, DeleteKeyRemovesOnlyThatKey) {
  this->store().SetInt("gone", 1);
  this->store().SetText("kept", "yes");
  this->store().DeleteKey("gone");
  // Deleting an absent key does nothing, and for the durable store it must not be reported as a
  // trouble either.
  this->store().DeleteKey("never there");
  this->Reopen();
  EXPECT_FALSE(this->store().HasKey("gone"));
  EXPECT_EQ(this->store().GetInt("gone", 8), 8);
  EXPECT_EQ(this->store().GetText("kept"), "yes");
}

TYPED_TEST(PrefStoreContract, DeleteAllEmptiesStoreThatStaysUsable) {
  this->store().SetInt("a", 1);
  this->store().SetText("b", "two");
  this->store().DeleteAll();
  // Reopened while empty, so the deletion itself has to last, and once more after the next write.
  this->Reopen();
  EXPECT_TRUE(this->store().All().empty());
  this->store().SetInt("after", 3);
  this->Reopen();
  EXPECT_EQ(this->store().All(), (std::map<std::string, PrefValue>{{"after", 3}}));
}

TYPED_TEST(PrefStoreContract, AllListsEveryValueWithItsType) {
  this->store().SetText("shopItem-2", "1");
  this->store().SetInt("Coins", 10);
  this->store().SetInt("shopItem-1", 1);
  this->Reopen();
  const std::map<std::string, PrefValue> expected = {
      {"Coins", 10}, {"shopItem-1", 1}, {"shopItem-2", std::string("1")}};
  // The type takes part in the comparison: the number 1 and the text "1" are different values.
  EXPECT_EQ(this->store().All(), expected);
}

}  // namespace
}  // namespace sp
