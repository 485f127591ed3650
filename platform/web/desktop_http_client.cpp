// Every request speaks HTTP/1.1 on a connection of its own, closed after the
// answer; redirects are followed up to five times.
#include "platform/web/desktop_http_client.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/web/http_response_reader.h"
#include "platform/web/net_connection.h"

namespace sp {
namespace {

using Clock = NetConnection::Clock;
// Perform counts redirects from 0, so one request opens at most six connections: the first and
// five redirects.
constexpr int kMaxRedirects = 5;

// Every request keeps a limit of at least 1 ms; the cap of a day keeps the
// conversion in range.
std::chrono::milliseconds Limit(double seconds) {
  constexpr double kDayMilliseconds = 24.0 * 3600 * 1000;
  const double milliseconds = seconds * 1000;
  // The negated test sends zero and negative limits the same way as NaN: 0.0004 s is 0.4 ms and
  // becomes 1 ms.
  if (!(milliseconds >= 1)) return std::chrono::milliseconds(1);  // also catches NaN
  // The minimum is taken before rounding, so lround sees at most 86,400,000; infinity also ends at
  // the day's cap.
  return std::chrono::milliseconds(std::lround(std::min(milliseconds, kDayMilliseconds)));
}

long MillisecondsSince(Clock::time_point start) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Percent-encodes all but ASCII letters, digits and "-._~".
std::string Escape(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  // Reading bytes as unsigned keeps c >> 4 within 0 to 15. With a signed char, a byte such as 0xC3
  // could index kHex below its start; here it gives "%C3", and a space gives "%20".
  for (const unsigned char c : text) {
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      escaped += static_cast<char>(c);
    } else {
      escaped += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return escaped;
}

// Joins the fields in their given order, repeated keys included: {a, "b c"}, {d, "&"} gives
// "a=b%20c&d=%26". Even a pair of empty strings adds "=", so a non-empty result tells that a
// separator is due.
std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& form) {
  std::string encoded;
  for (const auto& [key, value] : form) {
    if (!encoded.empty()) encoded += '&';
    encoded += Escape(key) + '=' + Escape(value);
  }
  return encoded;
}

// A null `form` makes a GET. An empty but non-null one still makes a POST, with Content-Length 0.
// The length must equal the bytes that follow the blank line, so nothing is appended after the
// form.
std::string RequestText(const WebUrl& url, const std::string* form) {
  std::string text = (form != nullptr ? "POST " : "GET ") + url.target +
                     " HTTP/1.1\r\nHost: " + url.Authority() +
                     "\r\nAccept: */*\r\nConnection: close\r\n";
  if (form != nullptr) {
    text += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
            std::to_string(form->size()) + "\r\n\r\n" + *form;
  } else {
    text += "\r\n";
  }
  return text;
}

// 304 and the other 3xx codes are left out, so they reach the caller as plain results.
bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient() {
  return std::make_unique<DesktopHttpClient>();
}

DesktopHttpClient::DesktopHttpClient(std::string trustFile)
    : trustFile_(trustFile.empty() ? NetConnection::SystemTrustFile() : std::move(trustFile)),
      stopFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  // The thread starts in the body, once every member is initialised, because Run uses the mutex,
  // the queue and stopFd_ at once.
  worker_ = std::thread(&DesktopHttpClient::Run, this);
}

DesktopHttpClient::~DesktopHttpClient() {
  {
    // Set under the mutex, so the worker cannot test its wait condition, miss the flag and then
    // sleep through the notification.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  const uint64_t one = 1;
  // The condition variable only reaches an idle worker; this ends the poll of a running transfer.
  // Nothing reads the counter back, so the descriptor stays readable and each later wait ends too.
  // It may be closed only after the join.
  [[maybe_unused]] const ssize_t written = write(stopFd_, &one, sizeof one);
  worker_.join();
  if (stopFd_ >= 0) close(stopFd_);
}

WebRequestId DesktopHttpClient::Send(const WebRequest& request) {
  std::lock_guard lock(mutex_);
  WebRequestId id = nextId_++;
  pending_.emplace_back(id, request);
  wake_.notify_one();
  return id;
}

std::vector<std::pair<WebRequestId, WebResult>> DesktopHttpClient::TakeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

void DesktopHttpClient::WaitAll() {
  std::unique_lock lock(mutex_);
  // Run moves a request from pending_ to running_ under one lock, so no request is missed between
  // the two.
  done_.wait(lock, [this] { return pending_.empty() && running_ == 0; });
}

size_t DesktopHttpClient::InFlight() const {
  std::lock_guard lock(mutex_);
  return pending_.size() + running_;
}

void DesktopHttpClient::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    // Tested before the queue is touched, which is how queued requests are dropped at shutdown.
    if (stopping_) return;
    auto [id, request] = std::move(pending_.front());
    pending_.pop_front();
    running_ = 1;
    // Unlocked for the whole transfer, so Send, TakeFinished and InFlight do not wait for the
    // network.
    lock.unlock();
    std::optional<WebResult> result = Perform(request);
    lock.lock();
    running_ = 0;
    if (!result) return;
    finished_.emplace_back(id, std::move(*result));
    done_.notify_all();
  }
}

std::optional<WebResult> DesktopHttpClient::Perform(const WebRequest& request) {
  const Clock::time_point start = Clock::now();
  // One deadline covers the whole chain of redirects, while the connect limit below starts anew
  // for each hop.
  const Clock::time_point deadline = start + Limit(request.timeoutSeconds);
  const std::string form = EncodeForm(request.form);
  bool post = request.method == WebRequest::Method::Post;
  std::string address = request.url;
  for (int redirects = 0;; ++redirects) {
    std::string error;
    const std::optional<WebUrl> url = WebUrl::Parse(address, &error);
    if (!url) return WebResult{.error = error};
    NetConnection connection(stopFd_, trustFile_);
    const Clock::time_point connected =
        std::min(deadline, Clock::now() + Limit(request.connectTimeoutSeconds));
    NetConnection::Outcome outcome = connection.Open(*url, connected);
    if (outcome == NetConnection::Outcome::TimedOut)
      return WebResult{.error = "Connection timed out after " +
                                std::to_string(MillisecondsSince(start)) + " milliseconds"};
    // After a failed or woken Open, writing and the read loop are both skipped and the switch
    // below sorts out the outcome.
    if (outcome == NetConnection::Outcome::Ok)
      outcome = connection.Write(RequestText(*url, post ? &form : nullptr), deadline);
    HttpResponseReader reader;
    size_t received = 0;
    char buffer[16 << 10];
    while (outcome == NetConnection::Outcome::Ok &&
           reader.state() == HttpResponseReader::State::Reading) {
      size_t count = 0;
      outcome = connection.Read(buffer, sizeof buffer, count, deadline);
      if (outcome != NetConnection::Outcome::Ok) break;
      received += count;
      // Zero bytes with Ok means that the peer closed; the reader judges whether the response was
      // complete by then.
      if (count == 0) {
        reader.Close();
      } else {
        reader.Feed({buffer, count});
      }
    }
    switch (outcome) {
      case NetConnection::Outcome::Woken:
        return std::nullopt;
      case NetConnection::Outcome::TimedOut:
        return WebResult{.error = "Operation timed out after " +
                                  std::to_string(MillisecondsSince(start)) + " milliseconds with " +
                                  std::to_string(received) + " bytes received"};
      case NetConnection::Outcome::Failed:
        return WebResult{.error = connection.error()};
      case NetConnection::Outcome::Ok:
        break;
    }
    if (reader.state() == HttpResponseReader::State::Failed)
      return WebResult{.error = reader.error()};
    // A redirect status without a Location has nowhere to go and is returned with its body. Error
    // statuses such as 404 also leave here, with `error` empty.
    if (!IsRedirect(reader.status()) || reader.location().empty())
      return WebResult{.status = reader.status(), .body = std::move(reader.body())};
    if (redirects == kMaxRedirects)
      return WebResult{.error =
                           "Maximum (" + std::to_string(kMaxRedirects) + ") redirects followed"};
    // As browsers do: a POST answered 301, 302 or 303 goes on as a GET.
    if (reader.status() <= 303) post = false;
    // Resolved against the current hop's URL, not the first one. 307 and 308 keep `post`, so the
    // same form is sent again.
    address = url->Resolve(reader.location());
  }
}

}  // namespace sp
