// HttpClient on libcurl: one worker thread runs the requests.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/web/http_client.h"

namespace sp {

class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;  // abandons queued requests, joins the worker
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  WebRequestId Send(const WebRequest& request) override;
  std::vector<std::pair<WebRequestId, WebResult>> TakeFinished() override;
  void WaitAll() override;
  size_t InFlight() const override;

 private:
  void Run();
  // (implementation detail: a queue of pending requests and a list of finished
  // ones guarded by one mutex; the game never sees the lock)
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<std::pair<WebRequestId, WebRequest>> pending_;
  std::vector<std::pair<WebRequestId, WebResult>> finished_;
  WebRequestId nextId_ = 1;
  size_t running_ = 0;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace sp
