// The kitchen at full load: the frame step with every seat taken, a patty on
// the grill, a coffee in the machine and a candy carried; and a five-minute
// free-play game played by the autoplayer, in simulated seconds per wall
// second.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "engine/engine.h"
#include "kitchen/coffee_maker_controller.h"
#include "kitchen/customer_controller.h"
#include "kitchen/grill_controller.h"
#include "kitchen/main_game_controller.h"
#include "platform/headless/driver.h"
#include "platform/prefs/memory_pref_store.h"
#include "scenes/game_content.h"
#include "tests/kitchen/driver_lines.h"
#include "tools/autoplayer/autoplayer.h"

namespace sp {
namespace {

using testing::Drag;
using testing::MoveTo;
using testing::Press;

constexpr double kFreePlaySeconds = 300;

class KitchenRun {
 public:
  KitchenRun() {
    InitRuntime({.prefs = &prefs_});
    RegisterGameContent();
    Play("load Game-qz\nframes 1\n");
  }
  ~KitchenRun() { CloseRuntime(); }
  void Play(const std::string& lines) {
    std::istringstream in(lines);
    driver_.Run(in);
  }

 private:
  MemoryPrefStore prefs_;
  std::ostringstream out_;
  Driver driver_{out_, kStartupScene};
};

// Every seat taken by a customer who never runs out of patience; the grill
// and the machine kept busy by cooking and brewing times too long to end;
// the candy held over a customer.
void FillKitchen(KitchenRun& run) {
  auto* controller = FindComponent<MainGameController>();
  controller->delay = 0;
  run.Play("step 12\n");
  for (ObjectRef o : FindAllWithTag("customer")) {
    auto* c = o->GetComponent<CustomerController>();
    c->customerPatience = c->currentCustomerPatience = 1e9f;
  }
  GrillController::grillTimer = CoffeeMakerController::processTimer = 1e9f;
  run.Play(Drag(FindByName("PattyDispenser"), FindByName("Grill")));
  run.Play(Drag(FindByName("CoffeeDispenser"), FindByName("CoffeeMaker")));
  run.Play(Press(FindByName("CandyJar")) + MoveTo(FindWithTag("customer")));
}

void BM_FullKitchenFrame(benchmark::State& state) {
  KitchenRun run;
  FillKitchen(run);
  if (FindAllWithTag("customer").size() != 6 || !FindWithTag("deliveryCandy") ||
      !FindWithTag("rawIngredient") || !FindWithTag("rawSideRequest"))
    state.SkipWithError("the kitchen is not full");
  for (auto _ : state) RunFrame(Driver::kFrameSeconds);
  // Seconds of game time per second of run time.
  state.counters["real_time_x"] = benchmark::Counter(
      Driver::kFrameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  GrillController::grillTimer = 3;
  CoffeeMakerController::processTimer = 5;
}
BENCHMARK(BM_FullKitchenFrame)->Unit(benchmark::kMicrosecond);

void BM_FreePlayFiveMinutes(benchmark::State& state) {
  int moneyMade = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      KitchenRun run;
      state.ResumeTiming();
      Autoplayer player(*AutoplaySkill::Named("perfect"), 1);
      while (TimeSinceSceneLoad() < kFreePlaySeconds)
        run.Play(Autoplayer::DriverLines(player.Next()));
      moneyMade = MainGameController::totalMoneyMade;
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["simulated_s_per_s"] = benchmark::Counter(
      kFreePlaySeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["money_made"] = moneyMade;
}
BENCHMARK(BM_FreePlayFiveMinutes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sp
