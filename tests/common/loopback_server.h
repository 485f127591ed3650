// A cpp-httplib server on 127.0.0.1 at a free port, serving on a background
// thread, for tests that need real HTTP.
#pragma once

#include <httplib.h>

#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace sp {

class LoopbackServer {
 public:
  using Handler = httplib::Server::Handler;

  LoopbackServer();  // accepting connections when it returns
  // HTTPS with the certificate and key of these PEM files.
  LoopbackServer(const std::string& certificateFile, const std::string& keyFile);
  ~LoopbackServer();  // Stop()
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // `pattern` is a regular expression for the whole path; the first match
  // answers, and a path nobody answers gets 404. Safe while serving.
  void Get(const std::string& pattern, Handler handler);
  void Post(const std::string& pattern, Handler handler);

  std::string Url(const std::string& path) const;  // "http(s)://127.0.0.1:<port>" + path
  int Port() const { return port_; }

  // Stops accepting and waits for running handlers, so release any handler
  // that blocks first. Destroy clients first as well, so no connection is idle.
  void Stop();

 private:
  struct Route {
    std::string method;
    std::regex pattern;
    Handler handler;
  };

  void Start();
  void Add(const std::string& method, const std::string& pattern, Handler handler);
  void Dispatch(const httplib::Request& request, httplib::Response& response);

  std::unique_ptr<httplib::Server> server_;
  bool secure_ = false;
  int port_ = -1;
  std::mutex mutex_;
  std::vector<Route> routes_;  // httplib's own table may not change while it serves
  std::thread thread_;
};

}  // namespace sp
