// Frame steps are timed one by one; memory is the resident set from /proc.
#include "tools/soak_run/soak_run.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "engine/engine.h"
#include "scenes/game_content.h"
#include "tools/autoplayer/autoplay_game.h"

namespace sp {
namespace {

constexpr size_t kErrorLinesKept = 50;

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
  return 0;
}

bool ErrorLine(const std::string& line) {
  std::string lower(line);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("error") != std::string::npos || lower.find("exception") != std::string::npos;
}

double Percentile(std::vector<double>& sorted, double share) {
  if (sorted.empty()) return 0;
  const size_t i = std::min(sorted.size() - 1, static_cast<size_t>(share * sorted.size()));
  return sorted[i] * 1000;
}

}  // namespace

SoakFigures SoakRun::Run(double gameSeconds, uint64_t seed) {
  SoakFigures f;
  // Every frame's slot is written before the first reading of memory, so the
  // figures do not count their own growth.
  std::vector<double> frames(static_cast<size_t>(gameSeconds * 50) + 1000, 0.0);
  size_t count = 0;
  f.rssAtStart = ResidentKb();
  LoadSceneNow(kStartupScene);
  Autoplayer player(*AutoplaySkill::Named("perfect"), seed);
  const auto frameDone = [&](double seconds) {
    if (count < frames.size()) frames[count++] = seconds;
  };
  bool inEndPanel = false;
  std::string scene;
  while (player.Seconds() < gameSeconds) {
    for (const HandStep& step : player.Next()) AutoplayGame::Run(step, frameDone);
    // The log and the effects are held until taken, as the driver's dump does.
    for (const std::string& line : TakeLogLines())
      if (ErrorLine(line) && f.errorLines.size() < kErrorLinesKept) f.errorLines.push_back(line);
    for (const Effect& e : TakeEffects())
      if (e.kind != "sound") ++f.effects[e.kind];
    if (ActiveSceneName() != scene) ++f.visits[scene = ActiveSceneName()];
    const bool ended = player.Ending().panel != PanelSight::None;
    if (ended && !inEndPanel && ++f.games == 1) f.rssAfterFirstGame = ResidentKb();
    inEndPanel = ended;
  }
  f.rssAtEnd = ResidentKb();
  f.gameSeconds = player.Seconds();
  frames.resize(count);
  std::sort(frames.begin(), frames.end());
  f.p50 = Percentile(frames, 0.5);
  f.p99 = Percentile(frames, 0.99);
  f.p999 = Percentile(frames, 0.999);
  f.worst = frames.empty() ? 0 : frames.back() * 1000;
  return f;
}

}  // namespace sp
