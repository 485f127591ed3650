// MakerServer: the maker's configuration script and promo-picture folder,
// served on 127.0.0.1 only, with faults to inject (delay, status, truncation).
// It serves regular files of its folder only, refuses a body longer than the
// form before reading it, drops a client whose request stalls for
// kReadTimeoutSeconds, and answers with kWorkers threads.
#pragma once

#include <httplib.h>

#include <functional>
#include <string>
#include <thread>

#include "tools/maker_server/deep_backlog_server.h"
#include "tools/maker_server/maker_server_options.h"

namespace sp {

class MakerServer {
 public:
  static constexpr const char* kConfigPath = "/mobilegames/datagames/selectgamecontrollerv2.php";
  static constexpr const char* kPicturePath = "/mobilegames/datagames/imgads/";
  static constexpr size_t kMaxBodyBytes = 4096;  // the form holds one short field
  static constexpr int kReadTimeoutSeconds = 1;  // between two reads of one request
  static constexpr size_t kWorkers = 32;
  static constexpr int kBacklog = 128;  // connections waiting to be accepted

  explicit MakerServer(MakerServerOptions options);
  ~MakerServer();  // Stop()
  MakerServer(const MakerServer&) = delete;
  MakerServer& operator=(const MakerServer&) = delete;

  // Binds 127.0.0.1 at the options' port and serves on a thread; false when
  // the port cannot be had.
  bool Start();
  void Wait();  // until Stop() from another thread, or forever
  void Stop();
  int Port() const { return port_; }
  std::string Url() const;  // "http://127.0.0.1:<port>"

  // Gets one line per answered request.
  void SetRequestLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }

 private:
  void AnswerConfig(const httplib::Request& request, httplib::Response& response) const;
  void AnswerPicture(const httplib::Request& request, httplib::Response& response) const;

  MakerServerOptions options_;
  DeepBacklogServer server_;
  std::function<void(const std::string&)> log_;
  int port_ = -1;
  std::thread thread_;
};

}  // namespace sp
