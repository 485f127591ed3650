// Cost of the durable preference store: a synced write, a purchase in one transaction, and
// reads that go to the file every time (goal: a read within 5 µs).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/prefs/sqlite_pref_store.h"

namespace {

// A store in a fresh temporary folder holding a hundred ints and texts, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "sp-prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
    store_ = sp::SqlitePrefStore::Open((folder_ / "prefs.sqlite3").string(), &note_);
    for (int i = 0; store_ && i < 100; ++i) {
      store_->SetInt("int" + std::to_string(i), i);
      store_->SetText("text" + std::to_string(i), "2025-01-01 12:00:00 #" + std::to_string(i));
    }
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }

  std::string Path() const { return (folder_ / "prefs.sqlite3").string(); }

  // The store, or null after reporting why it could not be made.
  sp::SqlitePrefStore* Get(benchmark::State& state) {
    if (!store_) state.SkipWithError(("no store: " + note_).c_str());
    return store_.get();
  }

 private:
  std::filesystem::path folder_;
  std::string note_;
  std::unique_ptr<sp::SqlitePrefStore> store_;
};

void BM_PrefsSetIntDurable(benchmark::State& state) {
  BenchStore bench;
  sp::SqlitePrefStore* store = bench.Get(state);
  if (!store) return;
  int32_t value = 0;
  for (auto _ : state)
    if (!store->SetInt("PlayerMoney", ++value)) return state.SkipWithError("a write failed");
}
BENCHMARK(BM_PrefsSetIntDurable)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
  BenchStore bench;
  sp::SqlitePrefStore* store = bench.Get(state);
  if (!store) return;
  const std::string key = "int57";
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsGetText(benchmark::State& state) {
  BenchStore bench;
  sp::SqlitePrefStore* store = bench.Get(state);
  if (!store) return;
  const std::string key = "text57";
  for (auto _ : state) benchmark::DoNotOptimize(store->GetText(key));
}
BENCHMARK(BM_PrefsGetText);

// A second copy of the game holds the same file open and has written to it.
void BM_PrefsGetIntBesideSecondCopy(benchmark::State& state) {
  BenchStore bench;
  sp::SqlitePrefStore* store = bench.Get(state);
  if (!store) return;
  std::string note;
  auto second = sp::SqlitePrefStore::Open(bench.Path(), &note);
  if (!second) return state.SkipWithError(("no second store: " + note).c_str());
  second->SetInt("int58", 5);
  const std::string key = "int57";
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key));
}
BENCHMARK(BM_PrefsGetIntBesideSecondCopy);

// The shop's purchase: two reads and two writes in one synced transaction.
void BM_PrefsPurchase(benchmark::State& state) {
  BenchStore bench;
  sp::SqlitePrefStore* store = bench.Get(state);
  if (!store) return;
  store->SetInt("PlayerMoney", 1 << 30);
  for (auto _ : state) {
    const bool saved = store->Transact([&] {
      const int money = store->GetInt("PlayerMoney");
      if (store->GetInt("shopItem-1") == 0) store->SetInt("shopItem-1", 0);
      store->SetInt("PlayerMoney", money - 1);
    });
    if (!saved) return state.SkipWithError("a purchase failed");
  }
}
BENCHMARK(BM_PrefsPurchase)->Unit(benchmark::kMicrosecond);

// What a dump reads: every one of the 200 values.
void BM_PrefsAll(benchmark::State& state) {
  BenchStore bench;
  sp::SqlitePrefStore* store = bench.Get(state);
  if (!store) return;
  for (auto _ : state) benchmark::DoNotOptimize(store->All());
}
BENCHMARK(BM_PrefsAll)->Unit(benchmark::kMicrosecond);

}  // namespace
