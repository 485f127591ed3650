// HttpClient on the browser's own requests (emscripten's fetch): they run
// beside the page's script and finish on its event loop, between frames.
#pragma once

#include <map>
#include <string>

#include "platform/web/http_client.h"

struct emscripten_fetch_t;

namespace sp {

class FetchHttpClient : public HttpClient {
 public:
  FetchHttpClient() = default;
  ~FetchHttpClient() override;  // closes the requests still running; they finish unseen
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;

  WebRequestId Send(const WebRequest& request) override;
  std::vector<std::pair<WebRequestId, WebResult>> TakeFinished() override;
  // The page's script cannot wait for its own event loop: requests finish
  // when their replies arrive, between frames.
  void WaitAll() override {}
  size_t InFlight() const override { return running_.size(); }

 private:
  // One request on its way; its fetch's user data points here (map nodes
  // stay where they are).
  struct Running {
    FetchHttpClient* client = nullptr;
    WebRequestId id = 0;
    emscripten_fetch_t* fetch = nullptr;
    std::string body;  // the POST form, kept until the request ends
  };
  static void Done(emscripten_fetch_t* fetch);
  void Finish(WebRequestId id, WebResult result);

  std::map<WebRequestId, Running> running_;
  std::map<WebRequestId, WebResult> finished_;  // sorted: handed out in the order sent
  WebRequestId nextId_ = 1;
  bool closing_ = false;
};

}  // namespace sp
