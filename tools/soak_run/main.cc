// sandpiper-soak: one simulated hour (or --seconds S) of the autoplayer
// touring the app against the maker's server (--server URL); prints the
// memory, frame-step and error-line figures. Exit 1 when memory grew more
// than 1 MB after the first level or an error line was logged.
#include <charconv>
#include <cstdio>
#include <string>

#include "engine/engine.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/web/desktop_http_client.h"
#include "scenes/game_content.h"
#include "tools/soak_run/soak_run.h"

int main(int argc, char** argv) {
  double seconds = 3600;
  std::string server;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--seconds") {
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
      if (ec != std::errc() || seconds <= 0) return std::fprintf(stderr, "bad --seconds\n"), 2;
    } else if (flag == "--server") {
      server = value;
    } else {
      std::fprintf(stderr, "usage: sandpiper-soak [--seconds S] [--server URL]\n");
      return 2;
    }
  }
  sp::MemoryPrefStore prefs;
  sp::DesktopHttpClient web;
  sp::InitRuntime({.seed = 1, .prefs = &prefs, .web = &web, .deterministicWeb = true});
  sp::SetServerOverride(server);
  sp::RegisterGameContent();
  const sp::SoakFigures f = sp::SoakRun::Run(seconds, 1);
  sp::CloseRuntime();
  const long growth = f.rssAtEnd - f.rssAfterFirstGame;
  std::printf(
      "soak: %.0f s of game time, %d games; RSS start %ld kB, after the first level %ld kB, "
      "end %ld kB (growth %ld kB); frame step p50 %.3f ms, p99 %.3f ms, p99.9 %.3f ms, worst "
      "%.3f ms; %zu error lines\n",
      f.gameSeconds, f.games, f.rssAtStart, f.rssAfterFirstGame, f.rssAtEnd, growth, f.p50, f.p99,
      f.p999, f.worst, f.errorLines.size());
  std::printf("screens entered:");
  for (const auto& [scene, n] : f.visits) std::printf(" %s %d", scene.c_str(), n);
  std::printf("\nwhat went out:");
  for (const auto& [kind, n] : f.effects) std::printf(" %s %d", kind.c_str(), n);
  std::printf("\n");
  for (const std::string& line : f.errorLines) std::printf("error line: %s\n", line.c_str());
  return growth > 1024 || !f.errorLines.empty() ? 1 : 0;
}
