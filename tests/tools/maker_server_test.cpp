// sandpiper-server: its flags, the configuration script with its one form
// field, the picture folder without a way out of it, and the injected faults.
#include "tools/maker_server/maker_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ads/default_server_data.h"

namespace sp {
namespace {

// The path is built from a macro that the build must define, and the tests compare the server's
// answers with the files in this folder.
const std::string kSample = std::string(SANDPIPER_SOURCE_DIR) + "/tools/maker_server/sample";

// Binary mode and the stream buffer iterators keep each byte, including line ends and blanks. A
// file that cannot be opened gives empty text.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

MakerServerOptions Options(std::vector<std::string> args) {
  std::string error;
  // Port 0 lets the system choose a free port, so servers of several tests do not collide; the
  // port in use is then asked of the server.
  args.insert(args.end(), {"--port", "0"});
  auto options = ParseMakerServerOptions(args, &error);
  // A refused flag is recorded as a failure with its message, and the default options below let
  // the caller go on.
  EXPECT_TRUE(options) << error;
  return options.value_or(MakerServerOptions{});
}

// A running server with a client for each request. A request opens its own connection, so none is
// carried over to the next. The ASSERT macros return from the function and cannot be used in a
// constructor, hence EXPECT for the start.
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
  // The forms have no field, an empty value, a name in the wrong case and a second field beside a
  // good one. The last two show that the name is matched exactly and that extra fields are not
  // ignored.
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
  // The content type follows the file that was sent, not the .jpg ending that was asked for.
  EXPECT_EQ(icon->get_header_value("Content-Type"), "image/png");
  // The ways out are tried with plain dots, with an encoded slash and with encoded dots, because a
  // check made before decoding would miss the last two. A hidden name, the bare folder, a missing
  // picture and the configuration's own name get the same 404.
  for (const char* path :
       {"/mobilegames/datagames/imgads/../config.txt",
        "/mobilegames/datagames/imgads/..%2fconfig.txt",
        "/mobilegames/datagames/imgads/%2e%2e/config.txt", "/mobilegames/datagames/imgads/.hidden",
        "/mobilegames/datagames/imgads/", "/mobilegames/datagames/imgads/none.jpg",
        "/mobilegames/datagames/config.txt"}) {
    auto reply = s.Get(path);
    ASSERT_TRUE(reply) << path;
    EXPECT_EQ(reply->status, 404) << path;
    // The status alone is not enough: this also looks for the text "sno:" in the body of the
    // refusal.
    EXPECT_EQ(reply->body.find("sno:"), std::string::npos) << path;
  }
}

// A picture folder of this test's own: one picture, links in it and out of it.
class LinkedFolder {
 public:
  LinkedFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sp-imgads-XXXXXX").string();
    if (mkdtemp(pattern.data())) root_ = pattern;
    std::filesystem::create_directory(root_ / "imgads");
    // The escape ends at the P, which is no hexadecimal digit, so the file starts with the byte
    // 0x89. The server is expected to send these bytes as they are, without their being a real
    // picture.
    std::ofstream(root_ / "imgads" / "a_icon.png", std::ios::binary) << "\x89PNG picture";
    // This file lies beside imgads, so reaching it through the folder means that a link was
    // followed outwards.
    std::ofstream(root_ / "secret.txt") << "outside the folder";
    std::filesystem::create_symlink(root_ / "imgads" / "a_icon.png", root_ / "imgads" / "b.png");
    std::filesystem::create_symlink(root_ / "secret.txt", root_ / "imgads" / "out.jpg");
    // The device never ends, so a server that tried to read it whole would not come back with an
    // answer.
    std::filesystem::create_symlink("/dev/zero", root_ / "imgads" / "zero.jpg");
    std::filesystem::create_symlink(root_, root_ / "imgads" / "up.jpg");
    // A directory may bear a picture's name, so the ending says nothing about what kind of entry
    // it is.
    std::filesystem::create_directory(root_ / "imgads" / "folder.jpg");
  }
  ~LinkedFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::string Pictures() const { return (root_ / "imgads").string(); }

 private:
  std::filesystem::path root_;
};

TEST(MakerServer, ServesOnlyRegularFilesWhosePathLiesInTheFolder) {
  // The folder is declared before the server and so is destroyed after it; the files stay in place
  // while requests are answered.
  LinkedFolder folder;
  Served s(Options({"--pictures", folder.Pictures()}));
  // A link is judged by where it leads. b.jpg is answered by b.png, a link to a picture inside the
  // folder, and gets 200. The out, zero and up links lead outside and get 404, and folder.jpg lies
  // inside but is no regular file.
  const struct {
    const char* name;
    int status;
  } cases[] = {{"a_icon.jpg", 200}, {"b.jpg", 200},  {"out.jpg", 404},
               {"zero.jpg", 404},   {"up.jpg", 404}, {"folder.jpg", 404}};
  for (const auto& c : cases) {
    auto reply = s.Get(std::string(MakerServer::kPicturePath) + c.name);
    ASSERT_TRUE(reply) << c.name;
    EXPECT_EQ(reply->status, c.status) << c.name;
    if (c.status == 200) {
      EXPECT_EQ(reply->body, "\x89PNG picture") << c.name;
    }
  }
}

// A client on a plain socket, to send a request the way a library would not.
class RawClient {
 public:
  explicit RawClient(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // If no socket could be made, fd_ is -1 and connect fails too, so Connected() covers both
    // failures.
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawClient() { close(fd_); }
  bool Connected() const { return connected_; }
  bool Send(std::string_view bytes) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error result; without it the
    // signal SIGPIPE would end the whole test program. A partial send counts as a failure.
    return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(bytes.size());
  }
  // What the server sends until it closes, or until nothing came for `seconds`.
  std::string Answer(int seconds) {
    std::string answer;
    char buffer[4096];
    pollfd ready{fd_, POLLIN, 0};
    // The time limit starts anew with each piece, so a slow but steady answer can take longer than
    // `seconds` in total.
    while (poll(&ready, 1, seconds * 1000) == 1) {
      const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      // A result of 0 means that the server closed the connection, a negative one that it failed;
      // what was read so far is still returned.
      if (n <= 0) break;
      answer.append(buffer, static_cast<size_t>(n));
    }
    return answer;
  }
  // Whether the server closed the connection within `seconds`.
  bool ClosedWithin(int seconds) {
    pollfd ready{fd_, POLLIN, 0};
    char byte;
    // A close makes the socket readable, and recv then gives 0, or -1 after a reset. If the server
    // sends a byte first, the result is false even if it closes afterwards.
    return poll(&ready, 1, seconds * 1000) == 1 && recv(fd_, &byte, 1, 0) <= 0;
  }

 private:
  int fd_;
  bool connected_ = false;
};

TEST(MakerServer, RefusesABodyLongerThanTheFormBeforeReadingIt) {
  Served s(Options({}));
  const std::string post = std::string("POST ") + MakerServer::kConfigPath + " HTTP/1.1\r\n" +
                           "Host: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n";
  // 4097 is refused, so the limit lies below it. The long number does not fit in 64 bits and must
  // count as too large rather than wrap round to a small length. A body without a declared length,
  // chunked or not, gets 411 instead of 413.
  const struct {
    const char* headers;
    const char* status;
  } cases[] = {{"Content-Length: 67108864\r\n", " 413 "},
               {"Content-Length: 4097\r\n", " 413 "},
               {"Content-Length: 99999999999999999999999\r\n", " 413 "},
               {"Transfer-Encoding: chunked\r\n", " 411 "},
               {"", " 411 "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.headers);
    RawClient client(s.server.Port());
    ASSERT_TRUE(client.Connected());
    // Only the head: the answer comes without the server waiting for the body.
    ASSERT_TRUE(client.Send(post + c.headers + "\r\n"));
    // The blanks around the code tie the match to the status line, where the number stands between
    // the version and the reason.
    EXPECT_NE(client.Answer(5).find(c.status), std::string::npos);
  }
  // A client that sends 64 MB anyway is refused, and the server answers the next one.
  httplib::Client big("127.0.0.1", s.server.Port());
  auto refused = big.Post(MakerServer::kConfigPath, std::string(64 << 20, 'x'),
                          "application/x-www-form-urlencoded");
  // Both outcomes are right: the server may close while the client is still sending, which leaves
  // no reply, or the client may get to read the 413.
  EXPECT_TRUE(!refused || refused->status == 413);
  auto reply = s.Post({{"appid", "sandpiperbistro"}});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
}

TEST(MakerServer, DropsClientsThatSendTooSlowlyAndKeepsAnsweringTheOthers) {
  Served s(Options({"--root", kSample}));
  // Twenty clients that have sent the first byte of a request and would send the next in 2 s.
  std::vector<std::unique_ptr<RawClient>> slow;
  // These connections stay open and unfinished during the load below. A server that gave a worker
  // to each until its request was complete could run out of workers.
  for (int i = 0; i < 20; ++i) {
    slow.push_back(std::make_unique<RawClient>(s.server.Port()));
    ASSERT_TRUE(slow.back()->Connected());
    ASSERT_TRUE(slow.back()->Send("G"));
  }
  // A thousand requests, fifty at a time, each given a second to be answered.
  std::atomic<int> answered = 0;
  // The threads use the server and the counter by reference, so both must outlive them.
  std::vector<std::thread> clients;
  for (int c = 0; c < 50; ++c) {
    clients.emplace_back([&] {
      for (int i = 0; i < 20; ++i) {
        // A new client for each request means a new connection, so each of the requests has to get
        // past the slow ones again.
        httplib::Client client("127.0.0.1", s.server.Port());
        client.set_connection_timeout(1);
        // With one second to connect and one for each read, a request stuck behind a slow client
        // fails and is missing from the count.
        client.set_read_timeout(1);
        auto reply = client.Get("/mobilegames/datagames/imgads/noodlestand_icon.jpg");
        // Fifty threads add to this counter at the same time, so it is atomic; a plain int could
        // lose some of them.
        if (reply && reply->status == 200) ++answered;
      }
    });
  }
  // The count is complete only after the last thread has ended, and a thread that is still
  // joinable when destroyed would end the program.
  for (std::thread& t : clients) t.join();
  // 50 threads with 20 requests each make 1000, so a single late or failed answer shows.
  EXPECT_EQ(answered, 1000);
  // The wait applies to each client in turn. One that was already closed answers at once, so the
  // loop is short when the server has dropped them.
  for (auto& client : slow) EXPECT_TRUE(client->ClosedWithin(3)) << "a slow client was kept";
}

TEST(MakerServer, InjectsStatusAndTruncation) {
  Served failing(Options({"--root", kSample, "--status", "503"}));
  // The form is a valid one, so the 503 comes from the flag and not from a check of the request.
  auto reply = failing.Post({{"appid", "x"}});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 503);
  // No root is given here, so the text being cut is the built-in configuration.
  Served cut(Options({"--truncate"}));
  reply = cut.Post({{"appid", "x"}});
  ASSERT_TRUE(reply);
  const std::string full(DefaultServerData());
  // The division rounds down, so a text of 101 bytes would be cut to its first 50.
  EXPECT_EQ(reply->body, full.substr(0, full.size() / 2));
}

TEST(MakerServer, ServesTheBrowserPageBesideTheMakersPaths) {
  const std::filesystem::path page = std::filesystem::path(testing::TempDir()) / "maker_web_page";
  std::filesystem::create_directories(page);
  std::ofstream(page / "index.html") << "<title>page</title>";
  // The length is given because the text starts with a zero byte; as a plain C string it would end
  // there and the file would be empty.
  std::ofstream(page / "sandpiper.wasm", std::ios::binary) << std::string("\0asm", 4);
  // This file lies one level above the page folder, where the two paths with a parent step below
  // would lead.
  std::ofstream(page.parent_path() / "outside.txt") << "not served";
  Served s(Options({"--root", kSample, "--web", page.string()}));
  auto index = s.Get("/");
  ASSERT_TRUE(index);
  EXPECT_EQ(index->status, 200);
  EXPECT_EQ(index->body, "<title>page</title>");
  auto wasm = s.Get("/sandpiper.wasm");
  ASSERT_TRUE(wasm);
  EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm");
  // The page takes over the root path, so the picture and the script are asked for again to show
  // that they still answer with --web in use.
  auto icon = s.Get("/mobilegames/datagames/imgads/noodlestand_icon.jpg");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->status, 200);
  EXPECT_EQ(s.Post({{"appid", "sandpiperbistro"}})->status, 200);
  for (const char* path : {"/../outside.txt", "/%2e%2e/outside.txt", "/none.js"}) {
    auto reply = s.Get(path);
    ASSERT_TRUE(reply) << path;
    EXPECT_EQ(reply->status, 404) << path;
  }
}

// A set of flags to be refused, and the text that the error must contain so that the user can tell
// which one was wrong.
struct FlagCase {
  std::vector<std::string> args;
  const char* mentions;
};

TEST(MakerServerOptions, RefusesBadFlagsWithOneLineSayingWhat) {
  // 70000 is above the highest port, 65535, and "8o" begins with a digit but is no number. 99 lies
  // just below the first HTTP status, 100. The sample folder exists but is refused for --web with
  // a message about index.html, so existing is not enough.
  const std::vector<FlagCase> cases = {
      {{"--port"}, "--port"},
      {{"--port", "70000"}, "--port"},
      {{"--port", "8o"}, "--port"},
      {{"--delay", "-1"}, "--delay"},
      {{"--delay", "soon"}, "--delay"},
      {{"--status", "99"}, "--status"},
      {{"--root", "/no/such/folder"}, "/no/such/folder"},
      {{"--config", "/no/such/file.txt"}, "/no/such/file.txt"},
      {{"--web", kSample}, "index.html"},
      {{"--bogus"}, "--bogus"},
  };
  for (const FlagCase& c : cases) {
    std::string error;
    // The parser is called directly, because Options adds a port of its own, which would supply
    // what the bare --port lacks, and records a refusal as a failure.
    EXPECT_FALSE(ParseMakerServerOptions(c.args, &error)) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    // The message must stay on one line, whatever flag or path it quotes from these cases.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(MakerServerOptions, RootGivesTheConfigurationAndThePictureFolder) {
  // One --root sets both the picture folder and the configuration, and the other flags are read
  // beside it.
  const MakerServerOptions o = Options({"--root", kSample, "--delay", "0.25", "--status", "500"});
  EXPECT_EQ(o.pictureFolder, kSample + "/imgads");
  EXPECT_EQ(o.configSource, kSample + "/config.txt");
  EXPECT_EQ(o.configText, ReadFile(kSample + "/config.txt"));  // byte for byte
  // 0.25 has an exact binary form, so the comparison does not depend on rounding.
  EXPECT_DOUBLE_EQ(o.delaySeconds, 0.25);
  EXPECT_EQ(o.status, 500);
  // Without a root the configuration is the built-in text and the picture folder stays empty.
  const MakerServerOptions builtIn = Options({});
  EXPECT_EQ(builtIn.configText, std::string(DefaultServerData()));
  EXPECT_TRUE(builtIn.pictureFolder.empty());
}

}  // namespace
}  // namespace sp
