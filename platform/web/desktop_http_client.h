// HttpClient on the system's sockets, TLS by mbedTLS: one worker thread runs
// the requests, one at a time, each on a connection of its own.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/web/http_client.h"
#include "platform/web/web_url.h"

namespace sp {

class DesktopHttpClient : public HttpClient {
 public:
  // `trustFile`: the certificates https servers are checked against (PEM);
  // empty: the system's.
  explicit DesktopHttpClient(std::string trustFile = {});
  ~DesktopHttpClient() override;  // abandons queued requests, aborts the running one, joins
  DesktopHttpClient(const DesktopHttpClient&) = delete;
  DesktopHttpClient& operator=(const DesktopHttpClient&) = delete;

  WebRequestId Send(const WebRequest& request) override;
  std::vector<std::pair<WebRequestId, WebResult>> TakeFinished() override;
  void WaitAll() override;
  size_t InFlight() const override;

 private:
  void Run();
  // Runs one request, its redirects followed; empty when the client is
  // stopped before it ends.
  std::optional<WebResult> Perform(const WebRequest& request);

  // The queue of pending requests and the list of finished ones are guarded by
  // one mutex; the game never sees the lock.
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<std::pair<WebRequestId, WebRequest>> pending_;
  std::vector<std::pair<WebRequestId, WebResult>> finished_;
  WebRequestId nextId_ = 1;
  size_t running_ = 0;
  bool stopping_ = false;
  std::string trustFile_;
  int stopFd_;  // readable once the destructor runs: ends a transfer's waits
  std::thread worker_;
};

}  // namespace sp
