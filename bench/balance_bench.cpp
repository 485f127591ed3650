// The whole balance run: 24 career levels x 20 seeds x both autoplay skills
// (960 games) over two worker processes, in wall time; and one game alone,
// in game seconds per wall second on one core.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.h"
#include "platform/prefs/memory_pref_store.h"
#include "scenes/game_content.h"
#include "tools/autoplayer/autoplay_game.h"
#include "tools/balance_report/balance_run.h"

namespace sp {
namespace {

void BM_BalanceRunTwoCores(benchmark::State& state) {
  BalanceRunDesc desc{.workers = 2};
  for (int level = 1; level <= 24; ++level) desc.levels.push_back(level);
  double gameSeconds = 0;
  size_t games = 0;
  for (auto _ : state) {
    std::string error;
    const auto results = BalanceRun::Play(desc, &error);
    if (results.empty()) state.SkipWithError(error.c_str());
    games = results.size();
    gameSeconds = 0;
    for (const AutoplayResult& r : results) gameSeconds += r.seconds;
  }
  state.counters["games"] = static_cast<double>(games);
  state.counters["workers"] = desc.workers;
  state.counters["game_hours"] = gameSeconds / 3600;
}
BENCHMARK(BM_BalanceRunTwoCores)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Level 24 at the perfect skill: the busiest kitchen of the career.
void BM_AutoplayLevel24(benchmark::State& state) {
  const AutoplaySkill skill = *AutoplaySkill::Named("perfect");
  double gameSeconds = 0;
  for (auto _ : state) {
    MemoryPrefStore prefs;
    InitRuntime({.seed = 1, .prefs = &prefs});
    RegisterGameContent();
    gameSeconds += AutoplayGame::Play(24, skill, 1).seconds;
    CloseRuntime();
  }
  state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayLevel24)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sp
