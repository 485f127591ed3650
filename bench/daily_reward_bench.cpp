// Cost of the countdown labels: one label update of an armed timer (store
// read, parse, text, label), and one whole menu frame with the daily-reward
// and reminder timers running (goal: far inside a 60 fps frame, 16.7 ms).
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "flow/sub_timer.h"
#include "platform/prefs/memory_pref_store.h"
#include "scenes/game_content.h"

namespace {

void BM_SubTimerUpdateLabel(benchmark::State& state) {
  sp::MemoryPrefStore prefs;
  sp::InitRuntime({.prefs = &prefs});
  sp::ObjectTemplate labelTpl{.name = "Label"};
  labelTpl.label = sp::Label{};
  const sp::ObjectRef label = sp::Instantiate(labelTpl);
  sp::ObjectTemplate tpl{.name = "Timer"};
  tpl.With<sp::SubTimer>([label](sp::SubTimer& t) {
    t.prefString = t.dicKeyType = "DailyReward";
    t.keys = {"DailyReward"};
    t.text = "Next gift {0}";
    t.timeText = {label};
    t.hoursToGo = 24;
  });
  sp::SubTimer* timer = sp::Instantiate(tpl)->GetComponent<sp::SubTimer>();
  for (auto _ : state) {
    timer->UpdateLabel();
    benchmark::DoNotOptimize(label->label->text.data());
  }
  sp::CloseRuntime();
}
BENCHMARK(BM_SubTimerUpdateLabel);

void BM_MenuFrameWithTimers(benchmark::State& state) {
  sp::MemoryPrefStore prefs;
  sp::InitRuntime({.prefs = &prefs});
  sp::RegisterGameContent();
  sp::LoadSceneNow("Menu-qz");
  for (int i = 0; i < 100; ++i) sp::RunFrame(0.02);  // past the first label updates
  for (auto _ : state) sp::RunFrame(0.02);
  sp::CloseRuntime();
}
BENCHMARK(BM_MenuFrameWithTimers);

}  // namespace
