// The more-games feed of 50 promoted games from the local maker's server on
// loopback: the time from start-up to every picture in place, and the
// overhead per picture beyond its transfer. The icons download one after
// another by design, so the total grows with the list. Goal: at most 2 ms
// of overhead a picture.
//
// "overhead_ms_per_picture" = (feed of 50 - feed of none - 50 plain
// transfers of the same icons) / 50, each measured on its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/promo_config.h"
#include "engine/engine.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/web/desktop_http_client.h"
#include "promo/j_more_game_list.h"
#include "scenes/game_content.h"
#include "tools/maker_server/maker_server.h"

namespace sp {
namespace {

constexpr int kGames = 50;
namespace fs = std::filesystem;

std::string Config(int games) {
  return bench::PromoConfig(games, "noodlestand", "lanternbakery", "tidepooltacos");
}

// A picture folder of 50 icons (the sample's own, 256 x 256) and the feature,
// exit and big-ad pictures.
fs::path PictureFolder() {
  static const fs::path folder = [] {
    const fs::path sample = fs::path(SANDPIPER_SOURCE_DIR) / "tools/maker_server/sample/imgads";
    const fs::path dir = fs::temp_directory_path() / "sandpiper-promo-bench";
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(sample))
      if (entry.is_regular_file())
        fs::copy_file(entry, dir / entry.path().filename(), fs::copy_options::overwrite_existing);
    for (int i = 0; i < kGames; ++i)
      fs::copy_file(sample / "noodlestand_icon.png",
                    dir / ("game" + std::to_string(i) + "_icon.png"),
                    fs::copy_options::overwrite_existing);
    return dir;
  }();
  return folder;
}

struct Server {
  explicit Server(int games)
      : server(MakerServerOptions{
            .port = 0, .configText = Config(games), .pictureFolder = PictureFolder().string()}) {
    server.Start();
  }
  MakerServer server;
};

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Start-up to the list's hand-over, in wall-clock seconds.
double FeedSeconds(const Server& s) {
  MemoryPrefStore prefs;
  DesktopHttpClient client;
  InitRuntime({.prefs = &prefs, .web = &client, .deterministicWeb = true});
  RegisterGameContent();
  SetServerOverride(s.server.Url());
  const auto begin = std::chrono::steady_clock::now();
  LoadSceneNow(kStartupScene);
  for (int frame = 0; frame < 5000; ++frame) {
    RunFrame(0.02);
    const JMoreGameList* list = JMoreGameList::instance.get();
    if (list && list->isFeaturePicReady) break;  // the hand-over has run
  }
  const double seconds = Seconds(std::chrono::steady_clock::now() - begin);
  CloseRuntime();
  return seconds;
}

// The same icons fetched one after another by the client alone.
double TransferSeconds(const Server& s) {
  DesktopHttpClient client;
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < kGames; ++i) {
    client.Send({.url = s.server.Url() + MakerServer::kPicturePath + "game" + std::to_string(i) +
                        "_icon.jpg"});
    client.WaitAll();
    client.TakeFinished();
  }
  return Seconds(std::chrono::steady_clock::now() - begin);
}

void BM_PromoFeedOf50Games(benchmark::State& state) {
  Server full(kGames);
  Server empty(0);
  double feed = 0, none = 0, transfer = 0;
  for (auto _ : state) {
    feed += FeedSeconds(full);
    state.PauseTiming();
    none += FeedSeconds(empty);
    transfer += TransferSeconds(full);
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["all_ready_ms"] = 1000 * feed / runs;
  state.counters["transfer_ms_per_picture"] = 1000 * transfer / runs / kGames;
  state.counters["overhead_ms_per_picture"] = 1000 * (feed - none - transfer) / runs / kGames;
}
BENCHMARK(BM_PromoFeedOf50Games)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace sp
