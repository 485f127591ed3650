// An HttpClient that answers from a table, finishing each request when the
// main loop next collects.
#pragma once

#include <map>
#include <string>

#include "platform/web/http_client.h"

namespace sp::testing {

class FakeHttpClient : public HttpClient {
 public:
  // A second reply for the same URL replaces the first.
  void Reply(const std::string& url, WebResult result) { replies_[url] = std::move(result); }
  // The result is fixed here, at sending: a Reply added later does not change a request already
  // sent, and a URL without one gets an error result.
  WebRequestId Send(const WebRequest& request) override {
    sent.push_back(request);
    auto it = replies_.find(request.url);
    finished_.emplace_back(
        next_, it != replies_.end() ? it->second : WebResult{.error = "no route to host"});
    return next_++;
  }
  std::vector<std::pair<WebRequestId, WebResult>> TakeFinished() override {
    // Leaves the list empty, so each result is handed out once.
    return std::exchange(finished_, {});
  }
  void WaitAll() override {}
  // Counts requests answered but not yet collected.
  size_t InFlight() const override { return finished_.size(); }
  std::vector<WebRequest> sent;

 private:
  std::map<std::string, WebResult> replies_;
  std::vector<std::pair<WebRequestId, WebResult>> finished_;
  WebRequestId next_ = 1;
};

}  // namespace sp::testing
