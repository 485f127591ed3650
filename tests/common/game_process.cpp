/*
 * Starts the game binary as a child process and talks to it through two pipes, one for commands
 * and one for answers. The constructor forks, Send and Dump use the pipes, and Finish closes them
 * and collects the exit status. If no child was started, `pid_` stays -1 and Finish returns at
 * once.
 */
#include "tests/common/game_process.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace sp::testing {
namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

bool GameProcess::CanRunAsNobody() {
  return geteuid() == 0;
}

GameProcess::GameProcess(const std::vector<std::string>& args, bool asNobody) {
  // Closed on exec, so a second game does not hold the first one's pipes open.
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) return;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  std::vector<std::string> words = {SANDPIPER_BINARY, "--headless"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into `words`, which must not change from here until execv.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    // The copies made by dup2 do not carry the close-on-exec flag, so they survive execv while the
    // original pipe ends close.
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    // The user is switched last: after setuid the process would no longer have the right to change
    // its groups.
    if (asNobody && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
      _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // The child's ends must be closed here too, or reading would never meet the end of the output
  // after the game is gone.
  close(in[0]);
  close(out[1]);
  input_ = in[1];
  output_ = fdopen(out[0], "r");
  signal(SIGPIPE, SIG_IGN);  // a game that is gone makes writes fail, not the test
}

GameProcess::~GameProcess() {
  Finish();
}

void GameProcess::Send(const std::string& lines) {
  std::string text = lines;
  if (text.empty() || text.back() != '\n') text += '\n';
  for (size_t sent = 0; input_ >= 0 && sent < text.size();) {
    // write may take only part of the text, so the loop goes on from what was sent.
    const ssize_t n = write(input_, text.data() + sent, text.size() - sent);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
}

nlohmann::json GameProcess::Dump() {
  Send("dump");
  std::string line;
  char buffer[1 << 16];
  while (output_ && std::fgets(buffer, sizeof buffer, output_)) {
    line += buffer;
    // A dump longer than the buffer arrives in pieces, which are joined until the newline.
    if (line.back() != '\n') continue;
    nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
    line.clear();
    if (answer.is_object() && answer.contains("scene")) return answer;
  }
  return nlohmann::json::object();
}

int GameProcess::Finish() {
  if (pid_ <= 0) return -1;
  // End of input tells the game to stop, so it has to come before the wait.
  if (input_ >= 0) close(input_);
  input_ = -1;
  if (output_) fclose(output_);
  output_ = nullptr;
  int status = 0;
  const pid_t done = waitpid(pid_, &status, 0);
  // Makes a second call, such as the destructor's after an explicit Finish, return -1 without
  // waiting again.
  pid_ = -1;
  return done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace sp::testing
