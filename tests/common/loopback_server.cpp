// LoopbackServer: one catch-all route per method hands requests to our own
// table, so handlers can be added while the server runs.
#include "tests/common/loopback_server.h"

#include <gtest/gtest.h>

#include <utility>

namespace sp {

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
  Start();
}

LoopbackServer::LoopbackServer(const std::string& certificateFile, const std::string& keyFile)
    : server_(std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str())),
      secure_(true) {
  Start();
}

void LoopbackServer::Start() {
  // One request per connection: Stop() then never waits out an idle keep-alive.
  server_->set_keep_alive_max_count(1);
  Handler dispatch = [this](const httplib::Request& request, httplib::Response& response) {
    Dispatch(request, response);
  };
  server_->Get(".*", dispatch);
  server_->Post(".*", dispatch);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ < 0) {
    ADD_FAILURE() << "no free port on 127.0.0.1";
    return;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() only takes effect once the accept loop runs. Connections made before
  // then wait in the socket's backlog, so this is only for Stop().
  while (!server_->is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
  Stop();
}

void LoopbackServer::Get(const std::string& pattern, Handler handler) {
  Add("GET", pattern, std::move(handler));
}

void LoopbackServer::Post(const std::string& pattern, Handler handler) {
  Add("POST", pattern, std::move(handler));
}

std::string LoopbackServer::Url(const std::string& path) const {
  return (secure_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + path;
}

void LoopbackServer::Stop() {
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
}

void LoopbackServer::Add(const std::string& method, const std::string& pattern, Handler handler) {
  std::lock_guard lock(mutex_);
  routes_.push_back({method, std::regex(pattern), std::move(handler)});
}

void LoopbackServer::Dispatch(const httplib::Request& request, httplib::Response& response) {
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    for (const Route& route : routes_) {
      if (route.method == request.method && std::regex_match(request.path, route.pattern)) {
        handler = route.handler;
        break;
      }
    }
  }
  // Called unlocked: handlers may block or add routes.
  if (handler) {
    handler(request, response);
  } else {
    response.status = 404;
  }
}

}  // namespace sp
