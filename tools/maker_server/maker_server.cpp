// The local maker's server: one POST route, one picture folder.
#include "tools/maker_server/maker_server.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace sp {
namespace {

// A picture name is one plain file name: no folders, no way out of the folder.
bool PlainFileName(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  for (char ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '.' && ch != '_' && ch != '-')
      return false;
  return true;
}

const char* ContentType(const std::string& bytes) {
  if (bytes.rfind("\x89PNG", 0) == 0) return "image/png";
  if (bytes.rfind("\xFF\xD8", 0) == 0) return "image/jpeg";
  return "application/octet-stream";
}

// The bytes of `name` in `folder`, when it is a regular file whose path, every link followed,
// lies inside the folder: a link out of it, or to a device, answers nothing.
std::optional<std::string> ReadPicture(const std::filesystem::path& folder,
                                       const std::string& name) {
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::canonical(folder, ec);
  if (ec) return std::nullopt;
  const std::filesystem::path file = std::filesystem::canonical(folder / name, ec);
  if (ec || file.parent_path() != root || !std::filesystem::is_regular_file(file, ec))
    return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool TakesBody(const std::string& method) {
  return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
}

// A body is refused before any of it is read when it is longer than the one form field needs,
// or does not say its length (chunked, or up to the end of the connection).
httplib::Server::HandlerResponse RefuseBody(const httplib::Request& request,
                                            httplib::Response& response) {
  using Handled = httplib::Server::HandlerResponse;
  const std::string length = request.get_header_value("Content-Length");
  if (request.has_header("Transfer-Encoding") || (length.empty() && TakesBody(request.method))) {
    response.status = 411;
    response.set_content("a body must give its Content-Length", "text/plain");
    return Handled::Handled;
  }
  uint64_t bytes = 0;
  const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), bytes);
  if (length.empty() || (error == std::errc() && end == length.data() + length.size() &&
                         bytes <= MakerServer::kMaxBodyBytes))
    return Handled::Unhandled;
  response.status = 413;
  response.set_content(
      "a body of at most " + std::to_string(MakerServer::kMaxBodyBytes) + " bytes is taken",
      "text/plain");
  return Handled::Handled;
}

}  // namespace

MakerServer::MakerServer(MakerServerOptions options) : options_(std::move(options)) {
  server_.Post(kConfigPath,
               [this](const httplib::Request& q, httplib::Response& r) { AnswerConfig(q, r); });
  server_.Get(std::string(kPicturePath) + "(.*)",
              [this](const httplib::Request& q, httplib::Response& r) { AnswerPicture(q, r); });
  server_.set_logger([this](const httplib::Request& q, const httplib::Response& r) {
    if (log_)
      log_(q.method + " " + q.path + " -> " + std::to_string(r.status) + " (" +
           std::to_string(r.body.size()) + " bytes)");
  });
  // One request per connection, so Stop() never waits out an idle connection.
  server_.set_keep_alive_max_count(1);
  // What no client may pass: a body longer than the form, a read that stalls; and a fixed
  // set of workers, so a flood of connections waits its turn instead of making threads.
  server_.set_pre_routing_handler(RefuseBody);
  server_.set_payload_max_length(kMaxBodyBytes);
  server_.set_read_timeout(kReadTimeoutSeconds);
  server_.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  // The page, its script, the game's .wasm and its data, from one origin with
  // the maker's paths (the game's requests need no cross-origin permission).
  // The library's own file handler keeps every path inside the folder.
  if (!options_.webFolder.empty()) {
    server_.set_mount_point("/", options_.webFolder);
    server_.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
    server_.set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
  }
}

MakerServer::~MakerServer() {
  Stop();
}

bool MakerServer::Start() {
  port_ = options_.port == 0
              ? server_.bind_to_any_port("127.0.0.1")
              : (server_.bind_to_port("127.0.0.1", options_.port) ? options_.port : -1);
  if (port_ < 0 || !server_.Deepen(kBacklog)) return false;
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::yield();
  return true;
}

void MakerServer::Wait() {
  if (thread_.joinable()) thread_.join();
}

void MakerServer::Stop() {
  if (!thread_.joinable()) return;
  server_.stop();
  thread_.join();
}

std::string MakerServer::Url() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

void MakerServer::AnswerConfig(const httplib::Request& request, httplib::Response& response) const {
  std::this_thread::sleep_for(std::chrono::duration<double>(options_.delaySeconds));
  // The script takes exactly one form field, "appid", with the product id.
  if (request.params.size() != 1 || !request.has_param("appid") ||
      request.get_param_value("appid").empty()) {
    response.status = 400;
    response.set_content("expected one form field \"appid\"", "text/plain");
    return;
  }
  std::string text = options_.configText;
  if (options_.truncate) text.resize(text.size() / 2);
  response.status = options_.status;
  response.set_content(text, "text/plain");
}

void MakerServer::AnswerPicture(const httplib::Request& request,
                                httplib::Response& response) const {
  std::this_thread::sleep_for(std::chrono::duration<double>(options_.delaySeconds));
  const std::string name = request.matches[1];
  if (options_.pictureFolder.empty() || !PlainFileName(name)) {
    response.status = 404;
    return;
  }
  // The addresses ask for ".jpg"; a folder of PNG files answers them too.
  const std::filesystem::path folder = options_.pictureFolder;
  std::optional<std::string> bytes = ReadPicture(folder, name);
  if (!bytes && name.ends_with(".jpg"))
    bytes = ReadPicture(folder, name.substr(0, name.size() - 4) + ".png");
  if (!bytes) {
    response.status = 404;
    return;
  }
  response.status = 200;
  response.set_content(*bytes, ContentType(*bytes));
}

}  // namespace sp
