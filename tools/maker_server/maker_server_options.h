// Command-line flags of sandpiper-server.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sp {

struct MakerServerOptions {
  int port = 8080;            // 0: any free port
  std::string configText;     // the configuration script's reply
  std::string configSource;   // where configText came from, for the start-up line
  std::string pictureFolder;  // the promo pictures; empty: none
  std::string webFolder;      // the browser build's page, served at "/"; empty: none
  double delaySeconds = 0;    // before every reply
  int status = 200;           // status of the configuration reply
  bool truncate = false;      // send only the first half of the configuration text
  bool help = false;
};

// Parses argv (without the program name) and reads the configuration file.
// On a bad flag, value or file, returns nothing and sets `error` to one line.
std::optional<MakerServerOptions> ParseMakerServerOptions(const std::vector<std::string>& args,
                                                          std::string* error);

extern const char* const kMakerServerUsage;

}  // namespace sp
