// The runtime is one state per process, so the games run in forked workers;
// each writes one JSON line per game into its pipe.
#include "tools/balance_report/balance_run.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <tuple>

#include "engine/engine.h"
#include "platform/prefs/memory_pref_store.h"
#include "scenes/game_content.h"

namespace sp {
namespace {

// Plays every mix of skill, level and seed in forked worker processes and gathers the results in
// the parent. Play lists the games and forks the workers, which inherit that list and pick their
// share by index, then it polls their pipes and parses the lines they send. The run counts only if
// every worker exits with 0 and as many results as games came back; otherwise the list is empty
// and `error` is set.
struct Game {
  int level;
  uint64_t seed;
  std::string skill;
};

std::string PlayOne(const Game& g) {
  // Fresh preferences for each game, so nothing saved in one carries into the next. They are
  // declared before the runtime starts because it is given their address.
  MemoryPrefStore prefs;
  InitRuntime({.seed = g.seed, .prefs = &prefs});
  RegisterGameContent();
  const AutoplayResult result = AutoplayGame::Play(g.level, *AutoplaySkill::Named(g.skill), g.seed);
  CloseRuntime();
  return result.Json() + "\n";
}

// A worker plays every game whose index is its number modulo the workers.
[[noreturn]] void Work(const std::vector<Game>& games, size_t first, size_t step, int out) {
  // With 3 workers and 7 games, worker 1 plays games 1 and 4.
  for (size_t i = first; i < games.size(); i += step) {
    const std::string line = PlayOne(games[i]);
    // write may take only part of the line, so the loop goes on from where it stopped.
    for (size_t written = 0; written < line.size();) {
      const ssize_t n = write(out, line.data() + written, line.size() - written);
      if (n <= 0) _exit(1);
      written += static_cast<size_t>(n);
    }
  }
  // _exit, not exit: the child is a copy of the parent and must not run its exit handlers or flush
  // its buffered output a second time.
  _exit(0);
}

std::optional<AutoplayResult> Parse(const std::string& line) {
  // Parsing with exceptions off marks a bad line as discarded. Dropping it here leaves the count
  // short, which Play reports as a failure.
  const auto j = nlohmann::json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return AutoplayResult{.level = j.value("level", 0),
                        .seed = j.value("seed", uint64_t{0}),
                        .skill = j.value("skill", ""),
                        .won = j.value("won", false),
                        .money = j.value("money", 0),
                        .goal = j.value("goal", 0),
                        .seconds = j.value("seconds", 0),
                        .livesUsed = j.value("livesUsed", 0),
                        .stars = j.value("stars", 0)};
}

}  // namespace

std::vector<AutoplayResult> BalanceRun::Play(const BalanceRunDesc& desc, std::string* error) {
  std::vector<Game> games;
  for (const std::string& skill : desc.skills)
    for (int level : desc.levels)
      for (int seed = 1; seed <= desc.seeds; ++seed)
        games.push_back({level, static_cast<uint64_t>(seed), skill});
  const size_t workers = std::clamp<size_t>(static_cast<size_t>(desc.workers), 1, games.size());

  std::vector<pollfd> pipes;
  std::vector<pid_t> children;
  // The workers already started end at their first write once nobody reads.
  const auto abandon = [&](const char* why) {
    for (const pollfd& p : pipes) close(p.fd);
    for (pid_t pid : children) waitpid(pid, nullptr, 0);
    *error = why;
    return std::vector<AutoplayResult>{};
  };
  for (size_t w = 0; w < workers; ++w) {
    int ends[2];
    if (pipe(ends) != 0) return abandon("cannot make a pipe for a worker");
    const pid_t pid = fork();
    if (pid == 0) {
      close(ends[0]);
      Work(games, w, workers, ends[1]);
    }
    // The parent must give up its write end, or read would not see the end of the data when the
    // worker exits.
    close(ends[1]);
    if (pid < 0) {
      close(ends[0]);
      return abandon("cannot start a worker process");
    }
    children.push_back(pid);
    pipes.push_back({.fd = ends[0], .events = POLLIN});
  }

  std::vector<std::string> pending(workers);
  std::vector<AutoplayResult> results;
  size_t open = workers;
  char buffer[4096];
  while (open > 0 && poll(pipes.data(), pipes.size(), -1) > 0) {
    for (size_t w = 0; w < workers; ++w) {
      // A hang-up can arrive with data still in the pipe, so it is read like input until read
      // returns 0.
      if (pipes[w].fd < 0 || !(pipes[w].revents & (POLLIN | POLLHUP))) continue;
      const ssize_t n = read(pipes[w].fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(pipes[w].fd);
        // poll skips negative descriptors, and the entry stays so that `w` still matches
        // pending[w].
        pipes[w].fd = -1;
        --open;
        continue;
      }
      pending[w].append(buffer, static_cast<size_t>(n));
      // A read can end in the middle of a line; the rest waits in `pending` for the next one.
      for (size_t end; (end = pending[w].find('\n')) != std::string::npos;) {
        if (auto r = Parse(pending[w].substr(0, end))) results.push_back(*r);
        pending[w].erase(0, end + 1);
      }
    }
  }
  bool failed = false;
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }
  if (failed || results.size() != games.size()) {
    *error = "a worker failed: " + std::to_string(results.size()) + " of " +
             std::to_string(games.size()) + " games came back";
    return {};
  }
  // Results arrive in whatever order the workers finish, so sorting makes the list the same from
  // run to run.
  std::sort(results.begin(), results.end(), [](const AutoplayResult& a, const AutoplayResult& b) {
    return std::tie(a.skill, a.level, a.seed) < std::tie(b.skill, b.level, b.seed);
  });
  return results;
}

}  // namespace sp
