// Flag parsing for sandpiper-server; every flag takes its value as the next word.
#include "tools/maker_server/maker_server_options.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "ads/default_server_data.h"

namespace sp {

// Turns the words of the command line into checked options and loads the configuration text into
// them, so the server needs no configuration file later. One pass collects the flags; --root is
// resolved only after it, filling what --config and --pictures left open, so the order of flags
// does not matter. The first problem ends the parsing with its message.
const char* const kMakerServerUsage =
    "usage: sandpiper-server [flags]\n"
    "Serves the maker's configuration script and promo pictures on 127.0.0.1.\n"
    "  --root DIR      serve DIR/config.txt and the pictures in DIR/imgads/\n"
    "  --config FILE   serve this configuration text (default: the game's built-in one)\n"
    "  --pictures DIR  serve the promo pictures from DIR\n"
    "  --web DIR       serve the browser build's page from DIR (build/web/page) at /\n"
    "  --port N        port to listen on, 0 for any free one (default 8080)\n"
    "  --delay S       wait S seconds before every reply\n"
    "  --status N      answer the configuration script with HTTP status N\n"
    "  --truncate      send only the first half of the configuration text\n"
    "  --help          show this text\n";

namespace {

// The file's bytes, served exactly as they are (a final line break included,
// as `sandpiper --check-config` reads them); nothing for anything but a
// readable file.
std::optional<std::string> ReadText(const std::string& path) {
  std::error_code ec;
  // Turns away folders and devices before opening; the error code keeps a bad path from throwing.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets the fail bit of `text`, not of `in`, so it comes back as an empty text and
  // not as a failure.
  if (!in.is_open() || in.bad()) return std::nullopt;
  return text.str();
}

// Used for whole numbers and for the delay's fractions. Text left over after the number refuses
// it, so "8080x" is no port.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

}  // namespace

std::optional<MakerServerOptions> ParseMakerServerOptions(const std::vector<std::string>& args,
                                                          std::string* error) {
  MakerServerOptions o;
  std::string root, configFile;
  // Returns the empty result itself, so each check can set the message and leave in one statement.
  auto fail = [&](std::string message) -> std::optional<MakerServerOptions> {
    *error = std::move(message);
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    const bool hasValue = i + 1 < args.size();
    const std::string value = hasValue ? args[i + 1] : "";
    // Parsing goes on after --help, so a bad flag behind it is still an error. This flag and
    // --truncate come before the value test because they take no value.
    if (flag == "--help") {
      o.help = true;
      continue;
    }
    if (flag == "--truncate") {
      o.truncate = true;
      continue;
    }
    if (!hasValue) return fail(flag + " needs a value (see --help)");
    // Steps over the value, whatever it looks like: in "--config --port" the second word is the
    // file's name.
    ++i;
    if (flag == "--root") {
      root = value;
    } else if (flag == "--config") {
      configFile = value;
    } else if (flag == "--pictures") {
      o.pictureFolder = value;
    } else if (flag == "--web") {
      if (!std::filesystem::is_regular_file(std::filesystem::path(value) / "index.html"))
        return fail("--web " + value + " holds no index.html (build it with ./play --web)");
      o.webFolder = value;
    } else if (flag == "--port") {
      if (!ParseNumber(value, o.port) || o.port < 0 || o.port > 65535)
        return fail("--port needs a number from 0 to 65535, got \"" + value + "\"");
    } else if (flag == "--delay") {
      // The delay is slept through in the thread that answers, so it holds up a worker for that
      // long.
      if (!ParseNumber(value, o.delaySeconds) || o.delaySeconds < 0 || o.delaySeconds > 600)
        return fail("--delay needs seconds from 0 to 600, got \"" + value + "\"");
    } else if (flag == "--status") {
      if (!ParseNumber(value, o.status) || o.status < 100 || o.status > 599)
        return fail("--status needs an HTTP status from 100 to 599, got \"" + value + "\"");
    } else {
      return fail("unknown flag \"" + flag + "\" (see --help)");
    }
  }
  // "--root site --pictures art" reads site/config.txt but takes the pictures from art.
  if (!root.empty()) {
    if (!std::filesystem::is_directory(root)) return fail("--root " + root + " is no folder");
    if (configFile.empty()) configFile = (std::filesystem::path(root) / "config.txt").string();
    if (o.pictureFolder.empty())
      o.pictureFolder = (std::filesystem::path(root) / "imgads").string();
  }
  // Also covers the folder derived from --root: a root without imgads is refused unless --pictures
  // names another.
  if (!o.pictureFolder.empty() && !std::filesystem::is_directory(o.pictureFolder))
    return fail("picture folder " + o.pictureFolder + " is no folder");
  // The built-in text serves only when no file was named. A named file that cannot be read is an
  // error, so a mistyped path does not quietly serve something else.
  if (configFile.empty()) {
    o.configText = std::string(DefaultServerData());
    o.configSource = "the built-in configuration text";
  } else if (auto text = ReadText(configFile)) {
    o.configText = std::move(*text);
    o.configSource = configFile;
  } else {
    return fail("cannot read the configuration file " + configFile);
  }
  return o;
}

}  // namespace sp
