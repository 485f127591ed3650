// Saves as a player meets them: the game binary on a preference file it
// cannot save to, on a disk that fills during play, and two copies of the
// game on one save.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/sqlite_pref_store.h"
#include "tests/common/driver_session.h"
#include "tests/common/game_process.h"
#include "tests/platform/prefs/temp_folder.h"

namespace sp::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr int kMoney = 1234;

// The game on `path`, with a server address that refuses at once (no name to look up).
std::vector<std::string> OnSave(const std::string& path) {
  return {"--prefs", path, "--server", "http://127.0.0.1:1"};
}

std::vector<std::string> Notices(const json& dump) {
  std::vector<std::string> texts;
  for (const json& e : dump["effects"])
    if (e["kind"] == "notice") texts.push_back(e["text"]);
  return texts;
}

// Names in the folder that a store moved aside would have.
std::vector<std::string> DamagedCopies(const fs::path& folder) {
  std::vector<std::string> copies;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos)
      copies.push_back(entry.path().string());
  return copies;
}

void MakeStore(const std::string& path) {
  auto store = SqlitePrefStore::Open(path, nullptr);
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->SetInt("PlayerMoney", kMoney));
}

int StoredMoney(const std::string& path) {
  auto store = SqlitePrefStore::Open(path, nullptr);
  return store ? store->GetInt("PlayerMoney", -1) : -2;
}

// A small tmpfs over a folder for the life of the object, where this user may mount one.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& at) : at_(at) {
    mounted_ = mount("tmpfs", at.c_str(), "tmpfs", 0, "size=256k,mode=0777") == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  // Writes a filler file until the disk is full.
  void Fill() const {
    std::ofstream filler(at_ / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size())) filler.flush();
  }
  void Empty() const { fs::remove(at_ / "filler"); }

 private:
  fs::path at_;
  bool mounted_ = false;
};

// A store the game cannot save to, made at `path`.
struct Unsaved {
  const char* name;
  const char* reason;  // in the notice, after the path
  // Makes the trouble; sets `asNobody` when the player must be another user for it.
  std::function<void(const TempFolder& folder, const std::string& path, bool* asNobody)> make;
  bool keepsMoney;        // the file held kMoney, which must still be there afterwards
  bool showsMoney;        // the game plays on with what the file held
  const char* kept = "";  // a file in the way, relative to the folder, and its bytes
  const char* keptBytes = "";
  bool fullDisk = false;  // on a small tmpfs, filled after the store is made
};

// The player may read the file but not write it, or neither: as root the game runs as
// "nobody" on a file of root's, else the file's own rights are taken away.
void TakeRights(const std::string& path, bool read, bool* asNobody) {
  MakeStore(path);
  *asNobody = GameProcess::CanRunAsNobody();
  const mode_t mode = *asNobody ? (read ? 0644 : 0600) : (read ? 0444 : 0000);
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

const Unsaved kUnsaved[] = {
    {"a folder in its place", "cannot be opened (it is a folder)",
     [](const TempFolder&, const std::string& path, bool*) {
       fs::create_directory(path);
       std::ofstream(path + "/inside") << "kept";
     },
     false, false, "prefs.sqlite3/inside", "kept"},
    {"a parent that cannot be made", "cannot be created (folder",
     [](const TempFolder& folder, const std::string&, bool*) {
       std::ofstream(folder.File("blocker")) << "a file where a folder should be";
     },
     false, false, "blocker", "a file where a folder should be"},
    {"a file the player may not read", "Permission denied",
     [](const TempFolder&, const std::string& path, bool* asNobody) {
       TakeRights(path, false, asNobody);
     },
     true, false},
    {"a read-only file", "cannot be opened (the file is read-only)",
     [](const TempFolder&, const std::string& path, bool* asNobody) {
       TakeRights(path, true, asNobody);
     },
     true, true},
    {"a full disk", "No space left on device",
     [](const TempFolder&, const std::string& path, bool*) { MakeStore(path); }, true, false, "",
     "", true},
};

TEST(Saves, AStoreThatCannotBeSavedIsLeftAloneAndThePlayerIsToldOnce) {
  for (const Unsaved& c : kUnsaved) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    fs::permissions(folder.path(), fs::perms::all);
    const bool blocked = std::string(c.name) == "a parent that cannot be made";
    const std::string path =
        blocked ? folder.File("blocker/prefs.sqlite3") : folder.File("prefs.sqlite3");
    std::optional<SmallDisk> disk;
    if (c.fullDisk && !disk.emplace(folder.path()).Mounted()) {
      std::cout << "skipped: this user may not mount a small tmpfs to fill\n";
      continue;
    }
    bool asNobody = false;
    c.make(folder, path, &asNobody);
    if (disk) disk->Fill();

    GameProcess game(OnSave(path), asNobody);
    game.Send("start\nstep 1");
    const json first = game.Dump();
    game.Send("load Menu-qz\nstep 0.5");
    const json later = game.Dump();
    EXPECT_EQ(game.Finish(), 0);

    const std::vector<std::string> notices = Notices(first);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_THAT(notices[0], StartsWith("Progress will not be saved: preference store " + path));
    EXPECT_THAT(notices[0], HasSubstr(c.reason));
    EXPECT_THAT(first["log"].get<std::vector<std::string>>(), ::testing::Contains(notices[0]));
    EXPECT_EQ(later["scene"], "Menu-qz") << "the game plays on";
    EXPECT_THAT(Notices(later), ::testing::IsEmpty());
    EXPECT_EQ(first["prefs"].value("PlayerMoney", 0), c.showsMoney ? kMoney : 0);

    EXPECT_THAT(DamagedCopies(folder.path()), ::testing::IsEmpty());
    if (disk) disk->Empty();
    if (*c.kept) {
      std::ifstream in(folder.File(c.kept));
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.keptBytes);
    }
    if (c.keepsMoney) {
      chmod(path.c_str(), 0644);
      EXPECT_EQ(StoredMoney(path), kMoney);
      auto store = SqlitePrefStore::Open(path, nullptr);
      ASSERT_NE(store, nullptr);
      EXPECT_FALSE(store->HasKey("FirstTime")) << "the run's first-run set-up was not saved";
    }
  }
}

// The shop as a dump shows it: the item's colour and whether it can be tapped, the pop-ups.
struct ShopView {
  bool owned = false;  // green and no longer tappable
  bool success = false;
  bool refused = false;
};

bool ActiveById(const json& dump, const json& id) {
  for (const json& o : dump["objects"])
    if (o["id"] == id) return o["active"];
  return false;
}

ShopView ViewShop(const json& dump, int item) {
  ShopView view;
  if (const json* o = FindObject(dump, "shopItem-" + std::to_string(item)))
    view.owned = (*o)["color"] == json::array({0, 1, 0, 1});
  if (const json* shop = FindObject(dump, "ShopController")) {
    const json& fields = (*shop)["components"]["ShopController"];
    view.success = ActiveById(dump, fields["successfullyunlockPopup"]);
    view.refused = ActiveById(dump, fields["insufficientcoinsPopup"]);
  }
  return view;
}

TEST(Saves, APurchaseOnAFullDiskIsNotShownAsOwnedAndThePlayerIsTold) {
  TempFolder folder;
  SmallDisk disk(folder.path());
  if (!disk.Mounted()) GTEST_SKIP() << "this user may not mount a small tmpfs to fill";
  const std::string path = folder.File("prefs.sqlite3");
  GameProcess game(OnSave(path));
  game.Send("pref set PlayerMoney int 1000\nload Shop-qz\nstep 0.5");
  ASSERT_EQ(game.Dump()["prefs"]["PlayerMoney"], 1000);
  disk.Fill();
  game.Send("tap shopItem-1\nstep 1.5");
  const json dump = game.Dump();
  disk.Empty();
  game.Send("load Shop-qz\nstep 0.5");
  const json again = game.Dump();
  EXPECT_EQ(game.Finish(), 0);

  const ShopView shop = ViewShop(dump, 1);
  EXPECT_FALSE(shop.owned);
  EXPECT_FALSE(shop.success);
  EXPECT_FALSE(shop.refused) << "the money was there; the save failed";
  EXPECT_EQ(dump["prefs"]["PlayerMoney"], 1000);
  EXPECT_FALSE(dump["prefs"].contains("shopItem-1"));
  EXPECT_THAT(Notices(dump), ::testing::ElementsAre("Progress could not be saved: disk full"));
  EXPECT_FALSE(ViewShop(again, 1).owned);
  EXPECT_EQ(StoredMoney(path), 1000);
}

TEST(Saves, TwoCopiesOnOneSaveNeverSpendMoreThanThePlayerHad) {
  TempFolder folder;
  const std::string path = folder.File("prefs.sqlite3");
  GameProcess a(OnSave(path));
  GameProcess b(OnSave(path));
  a.Send("pref set PlayerMoney int 1000\nload Shop-qz\nstep 0.5");
  ASSERT_EQ(a.Dump()["prefs"]["PlayerMoney"], 1000);
  // B opens the shop while the money is still 1000, then waits.
  b.Send("load Shop-qz\nstep 0.5");
  ASSERT_EQ(b.Dump()["prefs"]["PlayerMoney"], 1000);

  a.Send("tap shopItem-1\nstep 1.5");  // 300
  const json afterA = a.Dump();
  EXPECT_TRUE(ViewShop(afterA, 1).owned);
  EXPECT_EQ(afterA["prefs"]["PlayerMoney"], 700);

  b.Send("tap shopItem-2\nstep 1.5");  // 800: more than is left
  const json afterB = b.Dump();
  EXPECT_TRUE(ViewShop(afterB, 2).refused);
  EXPECT_FALSE(ViewShop(afterB, 2).owned);
  EXPECT_EQ(afterB["prefs"]["PlayerMoney"], 700);

  b.Send("tap closepopupcoins\nstep 0.1\ntap shopItem-3\nstep 1.5");  // 1500
  EXPECT_TRUE(ViewShop(b.Dump(), 3).refused);
  EXPECT_EQ(a.Finish(), 0);
  EXPECT_EQ(b.Finish(), 0);

  auto store = SqlitePrefStore::Open(path, nullptr);
  ASSERT_NE(store, nullptr);
  const int spent = 300 * store->GetInt("shopItem-1") + 800 * store->GetInt("shopItem-2") +
                    1500 * store->GetInt("shopItem-3");
  EXPECT_EQ(store->GetInt("PlayerMoney") + spent, 1000);
  EXPECT_EQ(spent, 300);
}

}  // namespace
}  // namespace sp::testing
