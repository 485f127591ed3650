// sandpiper-server: the local maker's server, for playing and testing offline.
#include <cstdio>

#include "tools/maker_server/maker_server.h"

// Parses the flags, starts the server on its own thread and then blocks in Wait. The log is set
// before Start, since requests may arrive from then on; Url is read after it, because port 0
// becomes a real port only on binding.
int main(int argc, char** argv) {
  std::string error;
  auto options = sp::ParseMakerServerOptions({argv + 1, argv + argc}, &error);
  if (!options) {
    std::fprintf(stderr, "sandpiper-server: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(sp::kMakerServerUsage, stdout);
    return 0;
  }
  sp::MakerServer server(*options);
  server.SetRequestLog([](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  });
  if (!server.Start()) {
    std::fprintf(stderr, "sandpiper-server: cannot listen on 127.0.0.1:%d\n", options->port);
    return 1;
  }
  std::printf("serving %s on %s (pictures: %s)\nplay with: sandpiper --server %s\n",
              options->configSource.c_str(), server.Url().c_str(),
              options->pictureFolder.empty() ? "none" : options->pictureFolder.c_str(),
              server.Url().c_str());
  if (!options->webFolder.empty()) std::printf("or in a browser: %s/\n", server.Url().c_str());
  // Wait blocks, so without this the lines could stay in the buffer when stdout is a pipe.
  std::fflush(stdout);
  server.Wait();
  return 0;
}
