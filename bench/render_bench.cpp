// The front end's figures: drawing a busy kitchen with the software renderer,
// the window's cold start to its first frame, and the memory of a window
// while a level is played (both under a virtual X display).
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

  // The window playing `script`, with a fresh preference store.
  std::string Command(const std::string& script) {
    const std::string base = "/tmp/sandpiper-render-bench-" + std::to_string(getpid()) + "-" +
                             std::to_string(files_.size());
    files_.push_back(base + ".txt");
    files_.push_back(base + ".sqlite3");
    std::ofstream(base + ".txt") << script;
    return "DISPLAY=" + name_ + " SDL_AUDIODRIVER=dummy exec " + SANDPIPER_BINARY + " --prefs " +
           base + ".sqlite3 --play-script " + base + ".txt";
  }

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

}  // namespace
}  // namespace sp
