// A busy kitchen: every seat taken, three pieces on the plate and the plate
// carried about. Measures the frame step and the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "bench/seated_kitchen.h"
#include "engine/engine.h"
#include "kitchen/main_game_controller.h"
#include "platform/prefs/memory_pref_store.h"
#include "scenes/game_content.h"

namespace {
std::atomic<int64_t> g_allocations{0};

void* CountedAllocation(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
}  // namespace

// Every allocation of the process goes through here, so a frame's count is
// the difference of two readings.
void* operator new(std::size_t size) {
  return CountedAllocation(size);
}
void* operator new[](std::size_t size) {
  return CountedAllocation(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace sp {
namespace {

using bench::Frames;
using bench::kFrame;

Vec2 ScreenOf(ObjectRef object) {
  return WorldToScreen(object->Position(), MainCameraView());
}

// Drags one piece from the named dispenser onto the plate.
void StackPiece(const char* dispenser) {
  FeedPointerDown(ScreenOf(FindByName(dispenser)));
  Frames(1);
  FeedPointerMove(ScreenOf(FindByName("ServerPlate")));
  Frames(1);
  FeedPointerUp();
  Frames(1);
}

// Seats a customer on every seat (no arrival pause), makes them wait for
// ever, stacks three pieces and picks the plate up.
void BuildBusyKitchen(MemoryPrefStore& prefs) {
  InitRuntime({.prefs = &prefs});
  RegisterGameContent();
  if (!bench::SeatEveryone()) return;
  StackPiece("BunBottomDispenser");
  StackPiece("CheeseDispenser");
  StackPiece("BunTopDispenser");
  FeedPointerDown(ScreenOf(FindByName("ServerPlate")));
  Frames(2);
}

void BM_KitchenFrame(benchmark::State& state) {
  MemoryPrefStore prefs;
  BuildBusyKitchen(prefs);
  if (FindAllWithTag("customer").size() !=
          MainGameController::_instance->availableSeatForCustomers.size() ||
      MainGameController::deliveryQueueItems != 3)
    state.SkipWithError("the kitchen did not fill");
  // The plate swings over the counter, clear of customers and bin.
  const Vec2 a = WorldToScreen({2, -1.5f, 0}, MainCameraView());
  const Vec2 b = WorldToScreen({5, -2.5f, 0}, MainCameraView());
  int64_t frames = 0;
  const int64_t before = g_allocations.load();
  for (auto _ : state) {
    FeedPointerMove(frames % 2 == 0 ? a : b);
    RunFrame(kFrame);
    ++frames;
  }
  const int64_t allocations = g_allocations.load() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
  CloseRuntime();
}
BENCHMARK(BM_KitchenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sp
