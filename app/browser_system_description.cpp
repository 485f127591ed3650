// The device a browser tab runs on, as the browser names it.
#include <emscripten.h>

#include <cstdlib>

#include "app/system_description.h"

namespace sp {
namespace {

// clang-format off
EM_JS(char*, UserAgent, (), {
  return allocateUTF8(typeof navigator != 'undefined' ? navigator.userAgent : 'node');
})
// clang-format on

}  // namespace

// "Web browser / Mozilla/5.0 (X11; Linux x86_64) ...": a browser passes as a
// desktop does.
std::string SystemDescription() {
  char* agent = UserAgent();
  std::string text = std::string("Web browser / ") + agent;
  std::free(agent);
  return text;
}

}  // namespace sp
