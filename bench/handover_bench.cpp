// The hand-over queue: what it costs to post one task to the main loop
// (PostToMainLoop) and run it in the next frame's first step, from the main
// thread and from a worker thread, per task, in batches of 1 to 1024.
#include <benchmark/benchmark.h>

#include <thread>

#include "engine/engine.h"
#include "platform/prefs/memory_pref_store.h"

namespace sp {
namespace {

void HandOverFromMainThread(benchmark::State& state) {
  MemoryPrefStore prefs;
  InitRuntime({.prefs = &prefs});
  const int batch = static_cast<int>(state.range(0));
  int64_t ran = 0;
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i) PostToMainLoop([&ran] { ++ran; });
    RunFrame(0.02);
  }
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(ran);
  CloseRuntime();
}
BENCHMARK(HandOverFromMainThread)->Arg(1)->Arg(64)->Arg(1024);

// A worker posts the batch while the main loop runs its frames, as an SDK's
// completions do; every task posted is run before the frame that follows
// the worker's end.
void HandOverFromWorker(benchmark::State& state) {
  MemoryPrefStore prefs;
  InitRuntime({.prefs = &prefs});
  const int batch = static_cast<int>(state.range(0));
  int64_t ran = 0;
  for (auto _ : state) {
    std::thread worker([batch, &ran] {
      for (int i = 0; i < batch; ++i) PostToMainLoop([&ran] { ++ran; });
    });
    worker.join();
    RunFrame(0.02);
  }
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(ran);
  CloseRuntime();
}
BENCHMARK(HandOverFromWorker)->Arg(1)->Arg(64)->Arg(1024);

// The frame alone, for the part of the figures above that is not the queue.
void EmptyFrame(benchmark::State& state) {
  MemoryPrefStore prefs;
  InitRuntime({.prefs = &prefs});
  for (auto _ : state) RunFrame(0.02);
  CloseRuntime();
}
BENCHMARK(EmptyFrame);

}  // namespace
}  // namespace sp
