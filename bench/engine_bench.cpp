// Frame step and dump of a busy scene, and the headless game's cold start.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/engine.h"
#include "engine/world_access.h"
#include "platform/prefs/memory_pref_store.h"

namespace sp {
namespace {

class Mover : public ComponentOf<Mover> {
 public:
  static constexpr const char* kClassName = "Mover";
  float speed = 1;
  int steps = 0;
  void Step() override {
    gameObject().localPosition.x += speed * DeltaTime();
    ++steps;
  }
  void Fields(FieldVisitor& v) override {
    v.Field("speed", speed);
    v.Field("steps", steps);
  }
};

class Waiter : public ComponentOf<Waiter> {
 public:
  static constexpr const char* kClassName = "Waiter";
  bool routine = false;
  int laps = 0;
  void Started() override {
    if (routine) StartRoutine(Loop());
  }
  Routine Loop() {
    while (true) {
      co_await WaitSeconds{0.5};
      ++laps;
    }
  }
  void Fields(FieldVisitor& v) override { v.Field("laps", laps); }
};

// `count` objects with 2 components each; one in four runs a routine. No
// camera: every object is seen through the default view.
void BuildBusyScene(MemoryPrefStore& prefs, int count = 200) {
  InitRuntime({.prefs = &prefs});
  for (int i = 0; i < count; ++i) {
    ObjectTemplate t{.name = "object " + std::to_string(i), .position = {i * 0.1f, 0, 0}};
    t.look = Look{.picture = "plate"};
    t.With<Mover>().With<Waiter>([i](Waiter& w) { w.routine = i % 4 == 0; });
    Instantiate(t);
  }
  RunFrame(0.02);
}

void BM_FrameStep(benchmark::State& state) {
  MemoryPrefStore prefs;
  BuildBusyScene(prefs);
  for (auto _ : state) RunFrame(0.02);
  CloseRuntime();
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

void BM_Dump(benchmark::State& state) {
  MemoryPrefStore prefs;
  BuildBusyScene(prefs, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(DumpWorld());
  state.SetComplexityN(state.range(0));
  CloseRuntime();
}
BENCHMARK(BM_Dump)->Arg(200)->Arg(800)->Arg(3200)->Complexity()->Unit(benchmark::kMillisecond);

// From exec to the first answer of the headless game.
void BM_HeadlessColdStart(benchmark::State& state) {
  const std::string command =
      std::string("echo dump | ") + SANDPIPER_BINARY + " --headless >/dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("sandpiper failed");
  }
}
BENCHMARK(BM_HeadlessColdStart)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace sp
