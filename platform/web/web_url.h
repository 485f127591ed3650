// The parts of an http or https address that a request needs.
#pragma once

#include <optional>
#include <string>

namespace sp {

struct WebUrl {
  bool secure = false;  // https
  std::string host;     // a name, an IPv4 address, or an IPv6 address without its brackets
  int port = 0;         // 80 or 443 when the address names none
  std::string target;   // path and query, "/" at least; never a fragment

  // The host as the Host header and messages give it: brackets around an
  // IPv6 address, the port only when it is not the scheme's own.
  std::string Authority() const;

  // `text` as an address; empty with `error` set when it is not an http or
  // https address, or holds a space or a control character anywhere.
  static std::optional<WebUrl> Parse(const std::string& text, std::string* error);
  // Where a redirect's Location leads from this address: an address of its
  // own, one without its scheme ("//host/x"), a path, a query of this
  // address's path, or a path relative to its folder.
  std::string Resolve(const std::string& location) const;
};

}  // namespace sp
