// The remote configuration's parse (a 64 KB text with 200 promoted games,
// and the built-in text) and one page ad decision. Goals: a parse of the
// 64 KB text within 1 ms, a page decision within 1 us.
#include <benchmark/benchmark.h>

#include <string>

#include "ads/ads_data_helper.h"
#include "ads/ads_data_helper_component.h"
#include "ads/default_server_data.h"
#include "ads/j_ad_controller.h"
#include "engine/engine.h"
#include "platform/prefs/memory_pref_store.h"

namespace sp {
namespace {

constexpr int kGames = 200;
constexpr size_t kTextBytes = 64 * 1024;

// Promoted games, each with its store link padded by `pad` characters.
std::string Games(size_t pad) {
  std::string games;
  for (int i = 0; i < kGames; ++i) {
    const std::string id = "game" + std::to_string(i);
    games += "!comId:com.sandpiper." + id + "|appId:" + id +
             "|url:market://details?id=com.sandpiper." + id + "&from=" + std::string(pad, 'p') +
             "|image:_icon|show:Yes";
  }
  return games;
}

// 19 sections; the more-games section holds 200 games, padded so the whole
// text is 64 KB.
std::string LargeText() {
  const std::string head =
      "sno:9#comId:com.sandpiper.bistro#appId:sandpiperbistro#url:market://details?id=x"
      "#pages:menu:ad|settings:0|levelSel:c|upgrade:u|store:0|loading:OFF|modeSel:0|"
      "levelCom:ui|levelFail:u|gameWin:0|paused:mv|other:0#timing:interstitial:120|video:30"
      "#exit:comId:a|appId:a|url:u|image:_i|show:Yes#feature:comId:b|appId:b|url:u|image:_i|"
      "show:Yes#bigad:comId:c|appId:c|url:u|image:_i|show:Yes#more:comId:|appId:|url:|image:|"
      "show:Yes";
  const std::string tail =
      "#rate:Yes#banner:Yes#cbanner:Yes#video:Yes#notification:Yes#share:Yes"
      "#visitor:a;b;203.0.113.9;NZ;New Zealand;Wellington#unused#versions:0.1;0.2";
  const size_t unpadded = head.size() + Games(0).size() + tail.size();
  return head + Games((kTextBytes - unpadded) / kGames) + tail;
}

void Parse(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    AdsDataHelper helper;
    AdsParseReport report = helper.Initialize(text, "1.0");
    benchmark::DoNotOptimize(report);
    benchmark::DoNotOptimize(helper.moreGameList.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_InitializeLargeText(benchmark::State& state) {
  const std::string text = LargeText();
  Parse(state, text);
  AdsDataHelper check;
  check.Initialize(text, "1.0");
  state.counters["games"] = static_cast<double>(check.moreGameList.size() - 1);
}
BENCHMARK(BM_InitializeLargeText)->Unit(benchmark::kMicrosecond);

void BM_InitializeBuiltInText(benchmark::State& state) {
  Parse(state, std::string(DefaultServerData()));
}
BENCHMARK(BM_InitializeBuiltInText)->Unit(benchmark::kMicrosecond);

// One page request through the controller, its gate closed (the common case:
// most requests fall inside the gap), with its decision effect.
void BM_PageDecision(benchmark::State& state) {
  MemoryPrefStore prefs;
  InitRuntime({.prefs = &prefs});
  ObjectTemplate services{.name = "AdServices"};
  services.With<AdsDataHelperComponent>().With<JAdController>(
      [](JAdController& c) { c.defaultServerData = std::string(DefaultServerData()); });
  JAdController& controller = *Instantiate(services)->GetComponent<JAdController>();
  RunFrame(0.02);  // the start routine parses the built-in text
  controller.previousTimeu = static_cast<float>(Time());
  const std::string page = "levelCom";
  int64_t n = 0;
  for (auto _ : state) {
    controller.ShowAd(page);
    if (++n % 1024 == 0) benchmark::DoNotOptimize(TakeEffects());
  }
  TakeEffects();
  CloseRuntime();
}
BENCHMARK(BM_PageDecision);

}  // namespace
}  // namespace sp
