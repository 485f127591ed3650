// Scene loads of every screen, and a menu -> career -> game -> menu round trip
// on the headless driver, simulated time against wall time.
#include <benchmark/benchmark.h>

#include <array>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "platform/headless/driver.h"
#include "platform/prefs/memory_pref_store.h"
#include "scenes/game_content.h"

namespace sp {
namespace {

constexpr std::array<const char*, 6> kScenes{"Startup",           "SignInPage", "Menu-qz",
                                             "LevelSelection-qz", "Shop-qz",    "Game-qz"};

// A fresh world per load, so the start-up scene's kept services root does not
// pile up. Measured: the scene's build, the created calls and its first frame
// (the started calls).
void BM_SceneLoad(benchmark::State& state) {
  const char* scene = kScenes[static_cast<size_t>(state.range(0))];
  state.SetLabel(scene);
  MemoryPrefStore prefs;
  for (auto _ : state) {
    state.PauseTiming();
    prefs.DeleteAll();
    InitRuntime({.prefs = &prefs});
    RegisterGameContent();
    state.ResumeTiming();
    LoadSceneNow(scene);
    RunFrame(Driver::kFrameSeconds);
    state.PauseTiming();
    CloseRuntime();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SceneLoad)
    ->DenseRange(0, static_cast<int>(kScenes.size()) - 1)
    ->Unit(benchmark::kMicrosecond);

// The menu, the career button, level 1, a pause, and back to the menu: about
// 4.6 s of game time per lap. "simulated_x" is simulated seconds per second of run time.
constexpr const char* kRoundTrip[] = {"load Menu-qz", "tap Button-02", "step 1.1",
                                      "tap Level-1",  "step 0.3",      "step 3",
                                      "tap PauseBtn", "tap Btn-Menu",  "frames 1"};

void BM_MenuCareerGameMenu(benchmark::State& state) {
  MemoryPrefStore prefs;
  InitRuntime({.prefs = &prefs});
  RegisterGameContent();
  std::ostringstream out;
  Driver driver(out, kStartupScene);
  double simulated = 0;
  int line = 0;
  for (auto _ : state) {
    const double start = UnscaledTime();
    for (const char* command : kRoundTrip) driver.Execute(command, ++line);
    simulated += UnscaledTime() - start;
    out.str("");
  }
  if (driver.HadError() || ActiveSceneName() != "Menu-qz") state.SkipWithError("round trip failed");
  state.counters["simulated_x"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  CloseRuntime();
}
BENCHMARK(BM_MenuCareerGameMenu)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sp
