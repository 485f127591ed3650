// HttpClient on libcurl: one worker thread runs the requests.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/web/http_client.h"

namespace sp {

class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;  // abandons queued requests, aborts the running one, joins
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  WebRequestId Send(const WebRequest& request) override;
  std::vector<std::pair<WebRequestId, WebResult>> TakeFinished() override;
  void WaitAll() override;
  size_t InFlight() const override;

 private:
  void Run();
  // Runs one transfer; empty when the client is stopped before it ends.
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
  std::atomic<bool> stopping_ = false;  // also read by the worker between socket waits
  CURLM* multi_ = nullptr;              // woken by the destructor to abort a transfer
  std::thread worker_;
};

}  // namespace sp
