// xdg-open through posix_spawnp: the address is one argument, never parsed by
// a shell. Children are collected without waiting at the next open, and an
// xdg-open that ended in failure is logged then.
#include "platform/sdl/desktop_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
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

void CollectFinished() {
  auto& children = Children();
  for (size_t i = 0; i < children.size();) {
    int status = 0;
    if (waitpid(children[i].first, &status, WNOHANG) == 0) {
      ++i;
      continue;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      LogWarning("desktop: xdg-open failed for \"" + children[i].second + "\"");
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
  }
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
  Children().emplace_back(child, url);
  return true;
}

}  // namespace sp
