// Memory of the promoted games, as the game binary runs headless against the
// local maker's server; the figures are the process's peak resident memory.
// - 200 listed games whose icons, feature, exit and big-ad pictures are all
//   4096 x 4096: each is decoded, scaled down to the size it is shown and kept
//   within the downloaded pictures' budget. Goal: at most 200 MB (a 4096 x 4096
//   picture kept whole takes 64 MB; forty of them took 2.7 GB).
// - A 16 MB configuration text listing 1.4 million games of a few bytes each.
//   Goal: at most four times the text above a start on the built-in text.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/promo_config.h"
#include "tools/maker_server/maker_server.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

constexpr int kGames = 200;
constexpr int kSide = 4096;
constexpr double kGoalMegabytes = 200;

std::string Config(int games) {
  return bench::PromoConfig(games, "big", "big", "big");
}

// A 4096 x 4096 JPEG with some detail in it, so it is not trivially small.
void WriteBigPicture(const fs::path& path) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 24, SDL_PIXELFORMAT_RGB24);
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      uint8_t* p = pixels + y * surface->pitch + x * 3;
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = static_cast<uint8_t>((x ^ y) & 0xff);
    }
  IMG_SaveJPG(surface, path.c_str(), 85);
  SDL_FreeSurface(surface);
}

// One big picture, and every address the game asks for linked to it.
fs::path PictureFolder() {
  static const fs::path folder = [] {
    const fs::path dir = fs::temp_directory_path() / "sandpiper-promo-memory-bench";
    fs::create_directories(dir);
    const fs::path picture = dir / "picture.jpg";
    if (!fs::exists(picture)) WriteBigPicture(picture);
    std::vector<std::string> names = {"bigfeature.jpg", "bigexitpic.jpg", "bigBigAd.jpg"};
    for (int i = 0; i < kGames; ++i) names.push_back("game" + std::to_string(i) + "_icon.jpg");
    for (const std::string& name : names) {
      std::error_code ec;
      fs::create_symlink(picture, dir / name, ec);
    }
    return dir;
  }();
  return folder;
}

struct Run {
  double peakMegabytes = 0;
  int iconsKept = 0;
};

// The peak resident memory of a live process, from its VmHWM line.
double PeakMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

// The game binary against `server` for `seconds` of game time; its peak is read while it
// still runs, before its dump (which copies every text of the configuration): the line after
// the steps is one the driver does not know, and its answer says the steps are done.
Run PlayAgainst(const MakerServer& server, double seconds) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
    execl(SANDPIPER_BINARY, SANDPIPER_BINARY, "--headless", "--server", server.Url().c_str(),
          nullptr);
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  FILE* answers = fdopen(out[0], "r");
  const auto send = [&](const std::string& lines) {
    return write(in[1], lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
  };
  const auto answer = [&] {
    std::string line;
    char buffer[1 << 16];
    while (std::fgets(buffer, sizeof buffer, answers)) {
      line += buffer;
      if (line.back() == '\n') break;
    }
    return line;
  };
  if (!send("start\nstep " + std::to_string(seconds) + "\nsteps-done\n")) return {};
  answer();
  Run run{.peakMegabytes = PeakMegabytes(child)};
  send("dump\n");
  const std::string dumped = answer();
  close(in[1]);
  std::fclose(answers);
  waitpid(child, nullptr, 0);
  const nlohmann::json dump = nlohmann::json::parse(dumped, nullptr, false);
  if (dump.is_object())
    for (const nlohmann::json& o : dump["objects"]) {
      const nlohmann::json slot =
          o.value("components", nlohmann::json::object()).value("TextureSlot", nlohmann::json());
      if (slot.is_object() && slot["url"].get<std::string>().ends_with("_icon.jpg") &&
          !slot["texture"].get<std::string>().empty())
        ++run.iconsKept;
    }
  return run;
}

void BM_PromoFeedOf200BigPictures(benchmark::State& state) {
  MakerServer full({.port = 0, .configText = Config(kGames), .pictureFolder = PictureFolder()});
  MakerServer none({.port = 0, .configText = Config(0), .pictureFolder = PictureFolder()});
  if (!full.Start() || !none.Start()) return state.SkipWithError("no port for the servers");
  Run feed, empty;
  for (auto _ : state) {
    feed = PlayAgainst(full, 3 + kGames * 0.05);  // every icon asked for
    empty = PlayAgainst(none, 3);
  }
  if (feed.peakMegabytes > kGoalMegabytes) state.SkipWithError("peak memory past the goal");
  state.counters["peak_rss_mb"] = feed.peakMegabytes;
  state.counters["peak_rss_mb_without_icons"] = empty.peakMegabytes;
  state.counters["icons_kept"] = feed.iconsKept;
}
BENCHMARK(BM_PromoFeedOf200BigPictures)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ConfigTextOf16Megabytes(benchmark::State& state) {
  const std::string head = Config(0).substr(0, Config(0).find("#rate:"));
  const std::string tail = Config(0).substr(Config(0).find("#rate:"));
  std::string text = head;
  while (text.size() + tail.size() < (16u << 20) - 4096) text += "!a|b|c|d|Yes";
  text += tail;
  MakerServer big({.port = 0, .configText = text});
  MakerServer builtIn({.port = 0, .status = 500});
  if (!big.Start() || !builtIn.Start()) return state.SkipWithError("no port for the servers");
  Run read, fallback;
  for (auto _ : state) {
    read = PlayAgainst(big, 3);
    fallback = PlayAgainst(builtIn, 3);
  }
  const double textMegabytes = static_cast<double>(text.size()) / (1 << 20);
  const double times = (read.peakMegabytes - fallback.peakMegabytes) / textMegabytes;
  if (times > 4) state.SkipWithError("the text costs more than four times its size");
  state.counters["peak_rss_mb"] = read.peakMegabytes;
  state.counters["peak_rss_mb_built_in_text"] = fallback.peakMegabytes;
  state.counters["times_text_size"] = times;
}
BENCHMARK(BM_ConfigTextOf16Megabytes)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace sp
