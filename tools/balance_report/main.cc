// sandpiper-balance: plays the career levels at both autoplay skills over
// many seeds and writes the balance report (Markdown table, SVG chart).
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "scenes/career_levels.h"
#include "tools/balance_report/balance_report.h"
#include "tools/balance_report/balance_run.h"

namespace {

// Turns the command line into a run description, has the games played, and hands the results on as
// two report files, a summary on the terminal and an exit code. Flags overwrite defaults set
// beforehand; BalanceRun::Play gives one result per game and BalanceReport condenses them into
// lines. Exit code 2 means that the flags, the run or the writing failed, so it can be told apart
// from 1, a verdict on the games.
constexpr const char* kUsage =
    "usage: sandpiper-balance [--levels 1-24|1,5,9] [--seeds N] [--jobs N] [--out DIR]\n"
    "  writes DIR/balance.md and DIR/balance.svg (DIR default: docs); exit 1 when\n"
    "  the perfect player lost a game or won one with fewer than three stars\n";

// The whole text must be a number: "12x", "" and " 5" are refused. `out` may already hold the 12
// of "12x", so it counts only when this returns true.
bool Int(const std::string& text, int& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

// "1-24" or "1,5,9".
bool Levels(const std::string& text, std::vector<int>& levels) {
  // A --levels flag replaces the default list instead of adding to it.
  levels.clear();
  int a = 0, b = 0;
  if (const size_t dash = text.find('-'); dash != std::string::npos) {
    if (!Int(text.substr(0, dash), a) || !Int(text.substr(dash + 1), b) || a > b) return false;
    for (int l = a; l <= b; ++l) levels.push_back(l);
  } else {
    // The bound is <= so that an empty last piece is still looked at: "1,5," reaches start 4, its
    // size, and Int refuses the empty text. "1,5,9" ends with start 6, past its size of 5.
    for (size_t start = 0; start <= text.size();) {
      const size_t comma = std::min(text.find(',', start), text.size());
      if (!Int(text.substr(start, comma - start), a)) return false;
      levels.push_back(a);
      start = comma + 1;
    }
  }
  for (int l : levels)
    if (l < 1 || l > sp::kCareerLevelCount) return false;
  return !levels.empty();
}

// A path that cannot be opened leaves the stream failed, and the test at the end reports it. The
// folder must exist already.
bool Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  sp::BalanceRunDesc desc;
  Levels("1-24", desc.levels);
  desc.workers = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  std::string out = "docs";
  // Each step takes a flag and its value; a last flag without a value leaves `ok` false.
  for (int i = 1; i < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = i + 1 < argc ? argv[i + 1] : "";
    bool ok = i + 1 < argc;
    if (flag == "--levels")
      ok = ok && Levels(value, desc.levels);
    else if (flag == "--seeds")
      ok = ok && Int(value, desc.seeds) && desc.seeds >= 1;
    else if (flag == "--jobs")
      ok = ok && Int(value, desc.workers) && desc.workers >= 1;
    else if (flag == "--out")
      out = value, ok = ok && !value.empty();
    else
      ok = false;
    if (!ok) {
      std::fprintf(stderr, "sandpiper-balance: bad or missing value for %s\n%s", flag.c_str(),
                   kUsage);
      return 2;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  std::string error;
  const std::vector<sp::AutoplayResult> results = sp::BalanceRun::Play(desc, &error);
  if (results.empty()) {
    std::fprintf(stderr, "sandpiper-balance: %s\n", error.c_str());
    return 2;
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Sums the games' own seconds, which is separate from the wall time the workers took.
  double played = 0;
  for (const auto& r : results) played += r.seconds;
  char note[256];
  std::snprintf(note, sizeof note,
                "This run: %zu games (%zu levels, seeds 1-%d, %zu skills), %.1f hours of game "
                "time, in %.1f s on %d worker processes.",
                results.size(), desc.levels.size(), desc.seeds, desc.skills.size(), played / 3600,
                wall, desc.workers);
  const sp::BalanceReport report(results);
  if (!Write(out + "/balance.md", report.Markdown(note)) ||
      !Write(out + "/balance.svg", report.Svg())) {
    std::fprintf(stderr, "sandpiper-balance: cannot write the report in %s\n", out.c_str());
    return 2;
  }
  std::printf("%s\n", note);
  // The perfect player must win every game, each with three stars.
  int perfectShort = 0;
  for (const sp::BalanceLine& l : report.Lines()) {
    // Only zero or not matters here: 18 wins in 20 games with a worst result of 2 stars adds 2 + 1
    // = 3.
    if (l.skill == "perfect") perfectShort += l.games - l.wins + (l.minStars < 3 ? 1 : 0);
    std::printf("level %2d %-8s won %2d/%d  money min %5d mean %6.0f  goal %5d  stars %.2f (%d)\n",
                l.level, l.skill.c_str(), l.wins, l.games, l.minMoney, l.meanMoney, l.goal,
                l.meanStars, l.minStars);
  }
  return perfectShort > 0 ? 1 : 0;
}
