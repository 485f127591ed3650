/*
 * Splits an address into scheme, host, port and target, and joins such parts into text again.
 * Parse refuses unprintable text first, takes the default port from the scheme, lets ReadAuthority
 * replace it, and then cuts out the target. Resolve returns plain text, so its result must go
 * through Parse to become a WebUrl.
 */
#include "platform/web/web_url.h"

#include <algorithm>
#include <charconv>

#include "platform/web/ascii.h"

namespace sp {
namespace {

bool Printable(const std::string& text) {
  // Taking each byte as unsigned lets those above 0x7f pass; as negative chars they would fail the
  // comparison with a space.
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return c > ' ' && c != 0x7f; });
}

// "host", "host:port", "[v6]" or "[v6]:port" into `url`.
bool ReadAuthority(const std::string& authority, WebUrl& url) {
  std::string port;
  if (authority.starts_with('[')) {
    const size_t close = authority.find(']');
    if (close == std::string::npos) return false;
    url.host = authority.substr(1, close - 1);
    const std::string rest = authority.substr(close + 1);
    if (!rest.empty() && !rest.starts_with(':')) return false;
    if (!rest.empty()) port = rest.substr(1);
  } else {
    // The first colon ends the host, so a bare "::1" leaves it empty and is refused below: IPv6
    // needs its brackets.
    const size_t colon = authority.find(':');
    url.host = authority.substr(0, colon);
    if (colon != std::string::npos) port = authority.substr(colon + 1);
  }
  if (url.host.empty() || url.host.find_first_of("[]@") != std::string::npos) return false;
  if (port.empty()) return true;
  int value = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  // from_chars stops at the first character that is no digit, so "80x" parses as 80 and only the
  // end check refuses it.
  if (error != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535)
    return false;
  url.port = value;
  return true;
}

}  // namespace

std::string WebUrl::Authority() const {
  std::string authority = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  if (port != (secure ? 443 : 80)) authority += ":" + std::to_string(port);
  return authority;
}

std::optional<WebUrl> WebUrl::Parse(const std::string& text, std::string* error) {
  const size_t colon = text.find("://");
  if (colon == std::string::npos || !Printable(text)) {
    *error = "URL using bad/illegal format or missing URL";
    return std::nullopt;
  }
  const std::string scheme = AsciiLower(text.substr(0, colon));
  if (scheme != "http" && scheme != "https") {
    *error = "Protocol \"" + scheme + "\" not supported";
    return std::nullopt;
  }
  WebUrl url;
  url.secure = scheme == "https";
  url.port = url.secure ? 443 : 80;
  const size_t hostStart = colon + 3;
  // With no path, query or fragment the search gives npos, which the minimum turns into the end of
  // the text.
  const size_t pathStart = std::min(text.find_first_of("/?#", hostStart), text.size());
  if (!ReadAuthority(text.substr(hostStart, pathStart - hostStart), url)) {
    *error = "URL using bad/illegal format or missing URL";
    return std::nullopt;
  }
  // Without a '#' the count is merely too large and substr stops at the end. A remainder of
  // "?q=1#f" becomes "?q=1", then "/?q=1".
  url.target = text.substr(pathStart, text.find('#', pathStart) - pathStart);
  if (!url.target.starts_with('/')) url.target.insert(0, "/");
  return url;
}

std::string WebUrl::Resolve(const std::string& location) const {
  if (location.find("://") != std::string::npos &&
      location.find("://") < location.find_first_of("/?#"))
    return location;
  const std::string scheme = secure ? "https:" : "http:";
  if (location.starts_with("//")) return scheme + location;
  const std::string document = target.substr(0, target.find('?'));
  std::string path = location;
  if (location.starts_with('?') || location.starts_with('#')) {
    path = document + location;
  } else if (!location.starts_with('/')) {
    // The last folder is sought with the query already cut off, since a query may hold slashes:
    // from "/a/b?x=1/2", "c" leads to "/a/c".
    path = document.substr(0, document.rfind('/') + 1) + location;
  }
  return scheme + "//" + Authority() + path;
}

}  // namespace sp
