/*
 * Checks WebUrl through its text interface only. Parse takes an address apart into secure, host,
 * port and target, or gives an empty optional and fills the error string. Authority and Resolve
 * are then checked on addresses that parsed. No connection is made, so the host names need not
 * exist.
 */
#include "platform/web/web_url.h"

#include <gtest/gtest.h>

#include <string>

namespace sp {
namespace {

struct ParseCase {
  const char* text;
  bool secure;
  const char* host;
  int port;
  const char* target;
  const char* authority;
};

TEST(WebUrl, ReadsHttpAndHttpsAddresses) {
  // Defaults fill what is missing: port 80 or 443 by scheme, and "/" before a bare query, so "?q"
  // becomes "/?q". The fragment is dropped and the host keeps its letter case. Authority leaves
  // out a default port and puts back the brackets of an IPv6 host.
  const ParseCase cases[] = {
      {"http://sandpiper.example/a/b?x=1", false, "sandpiper.example", 80, "/a/b?x=1",
       "sandpiper.example"},
      {"HTTPS://Sandpiper.example", true, "Sandpiper.example", 443, "/", "Sandpiper.example"},
      {"http://127.0.0.1:8089?q", false, "127.0.0.1", 8089, "/?q", "127.0.0.1:8089"},
      {"https://host:443/p#part", true, "host", 443, "/p", "host"},
      {"http://[::1]:8080/x", false, "::1", 8080, "/x", "[::1]:8080"},
  };
  for (const ParseCase& c : cases) {
    std::string error;
    const std::optional<WebUrl> url = WebUrl::Parse(c.text, &error);
    ASSERT_TRUE(url) << c.text << ": " << error;
    EXPECT_EQ(url->secure, c.secure) << c.text;
    EXPECT_EQ(url->host, c.host) << c.text;
    EXPECT_EQ(url->port, c.port) << c.text;
    EXPECT_EQ(url->target, c.target) << c.text;
    EXPECT_EQ(url->Authority(), c.authority) << c.text;
  }
}

TEST(WebUrl, RefusesOtherSchemesAndUnsafeText) {
  // A named but unsupported scheme gets its own message; everything else shares one. Ports 0 and
  // 65536 lie just outside the accepted range.
  const std::pair<const char*, const char*> cases[] = {
      {"ftp://host/x", "Protocol \"ftp\" not supported"},
      {"file:///etc/hostname", "Protocol \"file\" not supported"},
      {"sandpiper.example/x", "bad/illegal format"},
      {"http://host/a\r\nX-Injected: 1", "bad/illegal format"},
      {"http://host/a b", "bad/illegal format"},
      {"http:///path", "bad/illegal format"},
      {"http://user@host/", "bad/illegal format"},
      {"http://host:0/", "bad/illegal format"},
      {"http://host:65536/", "bad/illegal format"},
      {"http://host:80x/", "bad/illegal format"},
      {"http://[::1/", "bad/illegal format"},
  };
  for (const auto& [text, error] : cases) {
    std::string said;
    EXPECT_FALSE(WebUrl::Parse(text, &said)) << text;
    EXPECT_NE(said.find(error), std::string::npos) << text << ": " << said;
  }
}

TEST(WebUrl, ResolvesRedirectTargets) {
  std::string error;
  const WebUrl base = *WebUrl::Parse("https://host:8443/games/list.php?page=2", &error);
  // A relative name replaces what follows the last slash of the path, while a bare query keeps
  // list.php. An address inside a query does not make the target absolute.
  const std::pair<const char*, const char*> cases[] = {
      {"http://other/x", "http://other/x"},
      {"//cdn.example/p.png", "https://cdn.example/p.png"},
      {"/top", "https://host:8443/top"},
      {"next.php?page=3", "https://host:8443/games/next.php?page=3"},
      {"?page=3", "https://host:8443/games/list.php?page=3"},
      {"/a?to=http://elsewhere/", "https://host:8443/a?to=http://elsewhere/"},
  };
  for (const auto& [location, resolved] : cases) EXPECT_EQ(base.Resolve(location), resolved);
}

}  // namespace
}  // namespace sp
