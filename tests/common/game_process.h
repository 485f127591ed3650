// The game binary run headless on a pipe: driver commands in, dump answers
// out, so a test can drive two copies of the game at once.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sp::testing {

class GameProcess {
 public:
  // Starts `sandpiper --headless` with `args`; as the unprivileged user
  // "nobody" when `asNobody` and this process may switch users.
  explicit GameProcess(const std::vector<std::string>& args, bool asNobody = false);
  ~GameProcess();  // Finish()
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  void Send(const std::string& lines);  // one command a line
  // Sends "dump" and waits for the answer; an empty object once the game is gone.
  nlohmann::json Dump();
  // Closes the game's input and waits for it; its exit status, -1 when it did not exit.
  int Finish();

  // True when this process may run games as "nobody" (it runs as root).
  static bool CanRunAsNobody();

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  FILE* output_ = nullptr;
};

}  // namespace sp::testing
