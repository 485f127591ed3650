// The front end's figures: drawing a busy kitchen with the software renderer,
// and under a virtual X display the window's cold start to its first frame,
// its memory with a level loaded straight away, and the paths a player takes:
// a first session through the menus into a level and the shop, and every
// promo page filled from the sample maker's server, each beside a minimal SDL
// window that copies one full-screen picture a frame.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/headless/driver.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/sdl/offscreen_renderer.h"
#include "scenes/game_content.h"
#include "tools/maker_server/maker_server.h"

namespace sp {
namespace {

// A level under way: customers seated and ordering, a patty on the grill,
// a burger on the plate.
constexpr const char* kBusyKitchen = R"(pref set gameMode text FREEPLAY
load Game-qz
step 20
down PattyDispenser
frames 2
move Grill
frames 2
up
step 0.5
down BunBottomDispenser
frames 2
move ServerPlate
frames 2
up
step 0.5
down CheeseDispenser
frames 2
move ServerPlate
frames 2
up
step 1
)";

void RunScript(const std::string& script) {
  std::ostringstream answers;
  Driver driver(answers, kStartupScene);
  std::istringstream in(script);
  driver.Run(in);
}

void BM_DrawBusyKitchen(benchmark::State& state) {
  MemoryPrefStore prefs;
  InitRuntime({.prefs = &prefs, .deterministicWeb = true});
  RegisterGameContent();
  RunScript(kBusyKitchen);
  {
    OffscreenRenderer drawer(1280, 720);
    // Pictures and texts are made on the first frames: sizes that hold on
    // a second frame get their exact rasterisation.
    drawer.Render();
    drawer.Render();
    for (auto _ : state) {
      drawer.Render();
      benchmark::DoNotOptimize(drawer.PixelAt(640, 360));
    }
    state.counters["objects"] = static_cast<double>(AllObjects().size());
  }
  CloseRuntime();
}
BENCHMARK(BM_DrawBusyKitchen)->Unit(benchmark::kMillisecond);

// A child process with its standard output and error read through pipes.
struct Child {
  pid_t pid = -1;
  FILE* out = nullptr;
  FILE* err = nullptr;
};

Child Spawn(const std::string& command) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  return {pid, fdopen(out[0], "r"), fdopen(err[0], "r")};
}

void Finish(Child& c) {
  if (c.pid > 0) {
    kill(c.pid, SIGTERM);
    waitpid(c.pid, nullptr, 0);
  }
  if (c.out) fclose(c.out);
  if (c.err) fclose(c.err);
  c = {};
}

// Reads lines of `f` until one starts with `prefix`; false at the end.
bool ReadUntil(FILE* f, const std::string& prefix) {
  char line[1 << 16];
  while (fgets(line, sizeof line, f))
    if (std::string(line).rfind(prefix, 0) == 0) return true;
  return false;
}

// One virtual X display for the window benchmarks (no name when Xvfb is
// missing), and the game's commands to run on it; their files go with it.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    server_ = Spawn("exec Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp");
    char number[32] = {};
    if (server_.out && fgets(number, sizeof number, server_.out))
      name_ = ":" + std::string(number, std::strcspn(number, "\n"));
  }
  ~VirtualDisplay() {
    Finish(server_);
    for (const std::string& file : files_) std::remove(file.c_str());
  }
  const std::string& name() const { return name_; }

  // The window playing `script`, with a fresh preference store and the
  // whole log on its standard error.
  std::string Command(const std::string& script, const std::string& flags = "") {
    const std::string base = "/tmp/sandpiper-render-bench-" + std::to_string(getpid()) + "-" +
                             std::to_string(files_.size());
    files_.push_back(base + ".txt");
    files_.push_back(base + ".sqlite3");
    std::ofstream(base + ".txt") << script;
    return "DISPLAY=" + name_ + " SDL_AUDIODRIVER=dummy exec " + SANDPIPER_BINARY + " --verbose " +
           flags + " --prefs " + base + ".sqlite3 --play-script " + base + ".txt";
  }
  std::string Reference() const { return "DISPLAY=" + name_ + " exec " SANDPIPER_REFERENCE; }

 private:
  Child server_;
  std::string name_;
  std::vector<std::string> files_;
};

// From starting the process to its first frame on screen.
void BM_WindowColdStart(benchmark::State& state) {
  VirtualDisplay display;
  if (display.name().empty()) return state.SkipWithError("Xvfb is missing (tools/setup)");
  const std::string command = display.Command("quit\n");
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Child game = Spawn(command);
    const bool drawn = game.err && ReadUntil(game.err, "window: first frame");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    Finish(game);
    if (!drawn) return state.SkipWithError("the window drew no frame");
    state.SetIterationTime(took.count());
  }
}
BENCHMARK(BM_WindowColdStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Resident memory of the window while a level is played.
void BM_WindowMemoryWhilePlaying(benchmark::State& state) {
  VirtualDisplay display;
  if (display.name().empty()) return state.SkipWithError("Xvfb is missing (tools/setup)");
  const std::string command =
      display.Command(std::string(kBusyKitchen) + "step 30\nload Game-qz\nstep 5\ndump\n");
  for (auto _ : state) {
    Child game = Spawn(command);
    if (!game.out || !ReadUntil(game.out, "{")) {
      Finish(game);
      return state.SkipWithError("the window did not play the level");
    }
    std::ifstream status("/proc/" + std::to_string(game.pid) + "/status");
    std::string line;
    // Resident now, after most of a minute of play, and the most it ever was.
    while (std::getline(status, line)) {
      if (line.rfind("VmRSS:", 0) == 0) state.counters["rss_MB"] = std::stod(line.substr(6)) / 1024;
      if (line.rfind("VmHWM:", 0) == 0)
        state.counters["peak_rss_MB"] = std::stod(line.substr(6)) / 1024;
    }

    Finish(game);
  }
}
BENCHMARK(BM_WindowMemoryWhilePlaying)->Unit(benchmark::kMillisecond)->Iterations(1);

// A figure of the window runs is the worst of the iterations, not the last.
void Worst(benchmark::State& state, const std::string& name, double value) {
  benchmark::Counter& counter = state.counters[name];
  counter = std::max(counter.value, value);
}

// Sets `name`_p50_ms, _p99_ms and _max_ms from "<label>p50 A / p99 B / max C"
// in `line`, where there is one.
void CountPercentiles(const std::string& line, const std::string& label, const std::string& name,
                      benchmark::State& state) {
  const size_t at = line.find(label + "p50 ");
  double p50 = 0, p99 = 0, max = 0;
  if (at == std::string::npos || std::sscanf(line.c_str() + at + label.size(),
                                             "p50 %lf / p99 %lf / max %lf", &p50, &p99, &max) != 3)
    return;
  Worst(state, name + "_p50_ms", p50);
  Worst(state, name + "_p99_ms", p99);
  Worst(state, name + "_max_ms", max);
}

// Reads `f` to the closing line of `who` ("window: N frames; frame p50 ...;
// peak RSS X MB", or the reference's) and sets its figures as counters;
// false when there is none.
bool CountClosingLine(FILE* f, const std::string& who, benchmark::State& state) {
  char text[1 << 12];
  while (fgets(text, sizeof text, f)) {
    const std::string line(text);
    if (line.rfind(who + ": ", 0) != 0 || line.find(" frames; ") == std::string::npos) continue;
    CountPercentiles(line, "; frame ", "frame", state);
    CountPercentiles(line, "; draw ", "draw", state);
    CountPercentiles(line, "shown after their load ", "screen_shown", state);
    CountPercentiles(line, "first frame drawn ", "first_frame_draw", state);
    if (const size_t at = line.find("peak RSS "); at != std::string::npos)
      Worst(state, "peak_rss_MB", std::atof(line.c_str() + at + 9));
    return true;
  }
  return false;
}

// The minimal SDL window in the same display: its first frame from its start,
// its full-screen copies and its peak memory.
void BM_ReferenceWindow(benchmark::State& state) {
  VirtualDisplay display;
  if (display.name().empty()) return state.SkipWithError("Xvfb is missing (tools/setup)");
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Child reference = Spawn(display.Reference());
    const bool drawn = reference.err && ReadUntil(reference.err, "reference: first frame");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const bool closed = drawn && CountClosingLine(reference.err, "reference", state);
    Finish(reference);
    if (!closed) return state.SkipWithError("the reference window drew no frame");
    Worst(state, "first_frame_ms", took.count() * 1000);
  }
}
BENCHMARK(BM_ReferenceWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A player's first session in the window (bench/player_tour.txt): its closing
// line's frame and draw times, the making of each new screen's pictures and
// its first frame, and the peak memory.
void BM_WindowPlayerTour(benchmark::State& state) {
  VirtualDisplay display;
  if (display.name().empty()) return state.SkipWithError("Xvfb is missing (tools/setup)");
  const std::string command =
      display.Command(ReadText(std::string(SANDPIPER_SOURCE_DIR) + "/bench/player_tour.txt"));
  for (auto _ : state) {
    Child game = Spawn(command);
    const bool closed = game.err && CountClosingLine(game.err, "window", state);
    Finish(game);
    if (!closed) return state.SkipWithError("the window did not finish the tour");
  }
}
BENCHMARK(BM_WindowPlayerTour)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every promo page in the window, filled from the sample maker's server.
constexpr const char* kPromoPages = R"(step 4
promo moregames
step 2
promo exit
step 2
promo exit2
step 2
promo bigad
step 2
promo news
step 2
promo smallad
step 2
promo hide
step 1
quit
)";

void BM_WindowPromoPages(benchmark::State& state) {
  VirtualDisplay display;
  if (display.name().empty()) return state.SkipWithError("Xvfb is missing (tools/setup)");
  const std::string sample = std::string(SANDPIPER_SOURCE_DIR) + "/tools/maker_server/sample";
  MakerServer server(MakerServerOptions{.port = 0,
                                        .configText = ReadText(sample + "/config.txt"),
                                        .pictureFolder = sample + "/imgads"});
  server.Start();
  const std::string command = display.Command(kPromoPages, "--server " + server.Url());
  for (auto _ : state) {
    Child game = Spawn(command);
    const bool closed = game.err && CountClosingLine(game.err, "window", state);
    Finish(game);
    if (!closed) return state.SkipWithError("the window did not show the promo pages");
  }
}
BENCHMARK(BM_WindowPromoPages)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace sp
