// The kitchen's frame step with and without the services root of the
// start-up scene (facade, ad controller, display handler, adapters, promo
// pages) kept alongside the game, so the services' per-frame cost shows.
#include <benchmark/benchmark.h>

#include "bench/seated_kitchen.h"
#include "engine/engine.h"
#include "platform/prefs/memory_pref_store.h"
#include "scenes/game_content.h"

namespace sp {
namespace {

using bench::Frames;
using bench::kFrame;

// A free-play game with every seat taken by a customer who waits for ever;
// with `services`, started from the start-up scene once its networks run.
bool BuildFullKitchen(MemoryPrefStore& prefs, bool services) {
  InitRuntime({.prefs = &prefs});
  RegisterGameContent();
  if (services) {
    LoadSceneNow("Startup");
    Frames(60);  // configuration parsed, networks started, first loads done
  }
  return bench::SeatEveryone() && (!services || FindByName("AdsHandler"));
}

void BM_KitchenFrameServices(benchmark::State& state) {
  MemoryPrefStore prefs;
  const bool services = state.range(0) != 0;
  if (!BuildFullKitchen(prefs, services)) state.SkipWithError("the kitchen did not fill");
  for (auto _ : state) RunFrame(kFrame);
  state.SetLabel(services ? "with services root" : "without services root");
  CloseRuntime();
}
BENCHMARK(BM_KitchenFrameServices)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sp
