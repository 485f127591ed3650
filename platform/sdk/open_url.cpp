// OpenUrl: the scheme gate and the effect.
#include "platform/sdk/open_url.h"

#include <string>

#include "engine/runtime.h"

namespace sp {

bool IsOpenableUrl(std::string_view url) {
  for (std::string_view scheme : {"http://", "https://", "market://"})
    if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
  return false;
}

bool OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log("OpenUrl refused \"" + std::string(url) + "\": only http, https and market addresses open");
    return false;
  }
  EmitEffect({"open_url", {{"url", std::string(url)}}});
  return true;
}

}  // namespace sp
