// Asynchronous HTTP: GET and form POST, finished requests collected by the main loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sp {

struct WebRequest {
  enum class Method { Get, Post };
  std::string url;
  Method method = Method::Get;
  std::vector<std::pair<std::string, std::string>> form;  // POST fields, url-encoded
  double timeoutSeconds = 10;                             // whole request
  double connectTimeoutSeconds = 5;
};

struct WebResult {
  std::string error;  // network error text; empty when a status arrived
  int status = 0;     // HTTP status, 0 on a network error
  std::string body;
  bool Ok() const { return error.empty() && status > 0 && status < 400; }
};

using WebRequestId = uint64_t;

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual WebRequestId Send(const WebRequest& request) = 0;  // ids start at 1
  // Requests finished since the last call, in the order they were sent.
  virtual std::vector<std::pair<WebRequestId, WebResult>> TakeFinished() = 0;
  // Blocks until every request sent so far has finished (deterministic runs).
  virtual void WaitAll() = 0;
  virtual size_t InFlight() const = 0;  // sent but not yet finished
};

// The platform's client: sockets and mbedTLS on a worker thread on the desktop, the
// browser's own requests in the browser build.
std::unique_ptr<HttpClient> MakeHttpClient();

}  // namespace sp
