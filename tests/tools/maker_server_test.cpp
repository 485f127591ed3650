// sandpiper-server: its flags, the configuration script with its one form
// field, the picture folder without a way out of it, and the injected faults.
#include "tools/maker_server/maker_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ads/default_server_data.h"

namespace sp {
namespace {

const std::string kSample = std::string(SANDPIPER_SOURCE_DIR) + "/tools/maker_server/sample";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

MakerServerOptions Options(std::vector<std::string> args) {
  std::string error;
  args.insert(args.end(), {"--port", "0"});
  auto options = ParseMakerServerOptions(args, &error);
  EXPECT_TRUE(options) << error;
  return options.value_or(MakerServerOptions{});
}

struct Served {
  explicit Served(MakerServerOptions options) : server(std::move(options)) {
    EXPECT_TRUE(server.Start());
  }
  httplib::Result Post(const httplib::Params& form) {
    httplib::Client client("127.0.0.1", server.Port());
    return client.Post(MakerServer::kConfigPath, form);
  }
  httplib::Result Get(const std::string& path) {
    httplib::Client client("127.0.0.1", server.Port());
    return client.Get(path);
  }
  MakerServer server;
};

TEST(MakerServer, AnswersTheScriptWithTheRootsConfigurationText) {
  Served s(Options({"--root", kSample}));
  auto reply = s.Post({{"appid", "sandpiperbistro"}});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->body, ReadFile(kSample + "/config.txt"));
}

TEST(MakerServer, RefusesAnythingButOneAppidField) {
  Served s(Options({"--root", kSample}));
  const std::vector<httplib::Params> forms = {
      {}, {{"appid", ""}}, {{"appId", "sandpiperbistro"}}, {{"appid", "a"}, {"extra", "b"}}};
  for (const httplib::Params& form : forms) {
    auto reply = s.Post(form);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 400) << form.size();
  }
}

TEST(MakerServer, ServesPicturesFromTheFolderOnly) {
  Served s(Options({"--root", kSample}));
  auto icon = s.Get("/mobilegames/datagames/imgads/noodlestand_icon.jpg");  // a PNG answers
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->status, 200);
  EXPECT_EQ(icon->body, ReadFile(kSample + "/imgads/noodlestand_icon.png"));
  EXPECT_EQ(icon->get_header_value("Content-Type"), "image/png");
  for (const char* path :
       {"/mobilegames/datagames/imgads/../config.txt",
        "/mobilegames/datagames/imgads/..%2fconfig.txt",
        "/mobilegames/datagames/imgads/%2e%2e/config.txt", "/mobilegames/datagames/imgads/.hidden",
        "/mobilegames/datagames/imgads/", "/mobilegames/datagames/imgads/none.jpg",
        "/mobilegames/datagames/config.txt"}) {
    auto reply = s.Get(path);
    ASSERT_TRUE(reply) << path;
    EXPECT_EQ(reply->status, 404) << path;
    EXPECT_EQ(reply->body.find("sno:"), std::string::npos) << path;
  }
}

TEST(MakerServer, InjectsStatusAndTruncation) {
  Served failing(Options({"--root", kSample, "--status", "503"}));
  auto reply = failing.Post({{"appid", "x"}});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 503);
  Served cut(Options({"--truncate"}));
  reply = cut.Post({{"appid", "x"}});
  ASSERT_TRUE(reply);
  const std::string full(DefaultServerData());
  EXPECT_EQ(reply->body, full.substr(0, full.size() / 2));
}

struct FlagCase {
  std::vector<std::string> args;
  const char* mentions;
};

TEST(MakerServerOptions, RefusesBadFlagsWithOneLineSayingWhat) {
  const std::vector<FlagCase> cases = {
      {{"--port"}, "--port"},
      {{"--port", "70000"}, "--port"},
      {{"--port", "8o"}, "--port"},
      {{"--delay", "-1"}, "--delay"},
      {{"--delay", "soon"}, "--delay"},
      {{"--status", "99"}, "--status"},
      {{"--root", "/no/such/folder"}, "/no/such/folder"},
      {{"--config", "/no/such/file.txt"}, "/no/such/file.txt"},
      {{"--bogus"}, "--bogus"},
  };
  for (const FlagCase& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseMakerServerOptions(c.args, &error)) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(MakerServerOptions, RootGivesTheConfigurationAndThePictureFolder) {
  const MakerServerOptions o = Options({"--root", kSample, "--delay", "0.25", "--status", "500"});
  EXPECT_EQ(o.pictureFolder, kSample + "/imgads");
  EXPECT_EQ(o.configSource, kSample + "/config.txt");
  EXPECT_EQ(o.configText.back(), '1');  // the file's line break is not served
  EXPECT_DOUBLE_EQ(o.delaySeconds, 0.25);
  EXPECT_EQ(o.status, 500);
  const MakerServerOptions builtIn = Options({});
  EXPECT_EQ(builtIn.configText, std::string(DefaultServerData()));
  EXPECT_TRUE(builtIn.pictureFolder.empty());
}

}  // namespace
}  // namespace sp
