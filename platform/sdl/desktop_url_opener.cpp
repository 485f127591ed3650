// xdg-open through posix_spawnp: the address is one argument, never parsed by
// a shell. The verdict is awaited briefly; a child still running then is
// collected without waiting at a later open, and a failure logged then.
#include "platform/sdl/desktop_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "engine/runtime.h"
#include "platform/sdk/open_url.h"

extern char** environ;

namespace sp {
namespace {

std::vector<std::pair<pid_t, std::string>>& Children() {
  static std::vector<std::pair<pid_t, std::string>> children;  // xdg-open runs not yet collected
  return children;
}

bool Succeeded(int status) {
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void CollectFinished() {
  auto& children = Children();
  for (size_t i = 0; i < children.size();) {
    int status = 0;
    if (waitpid(children[i].first, &status, WNOHANG) == 0) {
      ++i;
      continue;
    }
    if (!Succeeded(status))
      LogWarning("desktop: xdg-open failed for \"" + children[i].second + "\"");
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Whether xdg-open ended in failure within the verdict time; one still running is kept to be
// collected later.
bool FailedAtOnce(pid_t child, const std::string& url) {
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(kVerdictSeconds);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= until) {
      Children().emplace_back(child, url);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return !Succeeded(status);
}

}  // namespace

bool OpenUrlOnDesktop(const std::string& url) {
  CollectFinished();
  if (!IsOpenableUrl(url)) {
    Log("desktop: not opening \"" + url + "\": only http, https and market addresses open");
    return false;
  }
  std::string program = "xdg-open";
  std::string address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t child = 0;
  const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    LogWarning("desktop: could not start xdg-open for \"" + url + "\": " + std::strerror(error));
    return false;
  }
  if (FailedAtOnce(child, url)) {
    LogWarning("desktop: xdg-open found nothing to open \"" + url + "\" with");
    return false;
  }
  return true;
}

}  // namespace sp
