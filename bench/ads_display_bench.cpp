// The kitchen's frame step with and without the services root of the
// start-up scene (facade, ad controller, display handler, adapters, promo
// pages) kept alongside the game, so the services' per-frame cost shows.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "kitchen/customer_controller.h"
#include "kitchen/main_game_controller.h"
#include "platform/prefs/memory_pref_store.h"
#include "scenes/game_content.h"

namespace sp {
namespace {

constexpr double kFrame = 0.02;

void Frames(int n) {
  for (int i = 0; i < n; ++i) RunFrame(kFrame);
}

// A free-play game with every seat taken by a customer who waits for ever;
// with `services`, started from the start-up scene once its networks run.
bool BuildFullKitchen(MemoryPrefStore& prefs, bool services) {
  InitRuntime({.prefs = &prefs});
  RegisterGameContent();
  if (services) {
    LoadSceneNow("Startup");
    Frames(60);  // configuration parsed, networks started, first loads done
  }
  LoadSceneNow("Game-qz");
  MainGameController* controller = MainGameController::_instance.get();
  if (!controller) return false;
  controller->delay = 0;
  const size_t seats = controller->availableSeatForCustomers.size();
  for (int i = 0; i < 600 && FindAllWithTag("customer").size() < seats; ++i) Frames(1);
  Frames(400);  // the last one walks to the far seat
  for (ObjectRef r : FindAllWithTag("customer")) {
    auto* customer = r->GetComponent<CustomerController>();
    customer->customerPatience = customer->currentCustomerPatience = 1e9f;
  }
  return FindAllWithTag("customer").size() == seats && (!services || FindByName("AdsHandler"));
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
