// HttpClient on libcurl. The worker drives each transfer through a multi handle
// so that the destructor can wake it out of a socket wait and abort at once.
#include "platform/web/curl_http_client.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sp {
namespace {

// 16,777,216 bytes; a body of exactly this size is still accepted.
constexpr size_t kMaxBodyBytes = 16 * 1024 * 1024;
// An upper bound only: curl shortens the wait for its own timers, and
// curl_multi_wakeup ends it at once.
constexpr int kMaxPollMilliseconds = 1000;

// What curl writes to during one request. It lives on the stack of Perform, and curl keeps raw
// pointers to it, so it must stay in place until the handle is cleaned up.
struct Transfer {
  std::string body;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};
};

// curl calls this for each piece of the body as it arrives. The limit is checked before the
// append, so memory use stays bounded even when the server announces no length.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  if (transfer->body.size() + bytes > kMaxBodyBytes) {
    transfer->tooLarge = true;
    return 0;  // curl ends the transfer with a write error
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// curl reads 0 as "no limit", so every request keeps a limit of at least 1 ms;
// the cap of a day keeps the conversion in range.
long Milliseconds(double seconds) {
  // 86,400,000 ms, which fits a 32-bit long as well.
  constexpr double kDayMilliseconds = 24.0 * 3600 * 1000;
  double milliseconds = seconds * 1000;
  // 0.0004 s is 0.4 ms and becomes 1, as do zero and negative times; 2.5 s passes on and becomes
  // 2500.
  if (!(milliseconds >= 1)) return 1;  // also catches NaN
  return std::lround(std::min(milliseconds, kDayMilliseconds));
}

// The text is copied into a string before curl's buffer is freed. When curl returns null the
// result is empty, and curl_free accepts the null.
std::string Escape(CURL* easy, const std::string& text) {
  char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
  std::string result = escaped != nullptr ? escaped : "";
  curl_free(escaped);
  return result;
}

// The pairs a, 1 and b, "x y" become a=1&b=x%20y. Escaping both sides keeps an & or = inside a
// value from being read as a separator.
std::string EncodeForm(CURL* easy, const std::vector<std::pair<std::string, std::string>>& form) {
  std::string encoded;
  for (const auto& [key, value] : form) {
    if (!encoded.empty()) encoded += '&';
    encoded += Escape(easy, key) + '=' + Escape(easy, value);
  }
  return encoded;
}

// `form` and `transfer` must outlive the transfer.
void Configure(CURL* easy, const WebRequest& request, const std::string& form, Transfer& transfer) {
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(request.timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeoutSeconds));
  // Transfers run on a worker thread, where curl must not use signals for its timeouts.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
  if (request.method == WebRequest::Method::Post) {
    // curl sends these fields as application/x-www-form-urlencoded.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
    // curl keeps this pointer without copying the text, unlike the URL above, which is why the
    // form has to outlive the transfer. Setting it also turns the request into a POST.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, form.c_str());
  }
}

// The multi interface reports a transfer's result as a queued message, not as a return value. With
// no such message the request counts as failed.
CURLcode TransferOutcome(CURLM* multi, CURL* easy) {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == easy) return message->data.result;
  }
  return CURLE_FAILED_INIT;
}

// The size flag is tested first because a refused write also makes curl report an error, which
// would hide the real reason. A reply such as 404 is no curl error: it comes back with its status
// and body, and an empty error.
WebResult Finish(CURL* easy, CURLcode code, Transfer& transfer) {
  WebResult result;
  if (transfer.tooLarge) {
    result.error = "response larger than 16 MiB";
  } else if (code != CURLE_OK) {
    // The buffer holds the more detailed text, but curl may leave it empty, so the general text
    // for the code stands in.
    result.error = transfer.error[0] != '\0' ? transfer.error : curl_easy_strerror(code);
  } else {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = static_cast<int>(status);
    result.body = std::move(transfer.body);
  }
  return result;
}

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient() {
  return std::make_unique<CurlHttpClient>();
}

CurlHttpClient::CurlHttpClient() {
  static std::once_flag globalInit;
  // Global set-up runs once per process, however many clients are made, and before the first
  // handle exists.
  std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  // Started last, since the worker uses multi_ as soon as a request arrives.
  worker_ = std::thread(&CurlHttpClient::Run, this);
}

CurlHttpClient::~CurlHttpClient() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so the worker cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
  }
  wake_.notify_all();
  // The condition variable reaches an idle worker, this one a worker waiting on a socket. The
  // multi handle is freed only after the join, because the worker may use it until then.
  curl_multi_wakeup(multi_);
  worker_.join();
  curl_multi_cleanup(multi_);
}

WebRequestId CurlHttpClient::Send(const WebRequest& request) {
  std::lock_guard lock(mutex_);
  WebRequestId id = nextId_++;
  pending_.emplace_back(id, request);
  wake_.notify_one();
  return id;
}

std::vector<std::pair<WebRequestId, WebResult>> CurlHttpClient::TakeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

void CurlHttpClient::WaitAll() {
  std::unique_lock lock(mutex_);
  // A request being transferred has already left the queue, so the running count must be zero too.
  // The worker stores a result under the same lock that clears the count, so TakeFinished finds it
  // after this returns.
  done_.wait(lock, [this] { return pending_.empty() && running_ == 0; });
}

size_t CurlHttpClient::InFlight() const {
  std::lock_guard lock(mutex_);
  return pending_.size() + running_;
}

void CurlHttpClient::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    if (stopping_) return;
    // Moved out of the queue because the lock is released during the transfer and Send may change
    // the queue meanwhile. One worker taking from the front also keeps results in the order sent.
    auto [id, request] = std::move(pending_.front());
    pending_.pop_front();
    running_ = 1;
    lock.unlock();
    std::optional<WebResult> result = Perform(request);
    lock.lock();
    running_ = 0;
    // No result means the client is stopping, so the thread ends here.
    if (!result) return;
    finished_.emplace_back(id, std::move(*result));
    done_.notify_all();
  }
}

std::optional<WebResult> CurlHttpClient::Perform(const WebRequest& request) {
  CURL* easy = curl_easy_init();
  if (easy == nullptr) return WebResult{.error = "could not start a transfer"};
  Transfer transfer;
  std::string form = EncodeForm(easy, request.form);
  Configure(easy, request, form, transfer);
  CURLMcode added = curl_multi_add_handle(multi_, easy);
  if (added != CURLM_OK) {
    curl_easy_cleanup(easy);
    return WebResult{.error = curl_multi_strerror(added)};
  }
  int running = 1;
  // Reads the stop flag without the mutex, hence the atomic. After a wakeup the poll returns and
  // the loop ends with the transfer unfinished.
  while (running > 0 && !stopping_) {
    curl_multi_perform(multi_, &running);
    if (running > 0) curl_multi_poll(multi_, nullptr, 0, kMaxPollMilliseconds, nullptr);
  }
  std::optional<WebResult> result;
  // A transfer that ended just as the stop came still gives its result; an aborted one leaves it
  // empty.
  if (running == 0) result = Finish(easy, TransferOutcome(multi_, easy), transfer);
  // The handle must leave the multi handle before it is cleaned up. For an unfinished transfer
  // this is also what aborts it.
  curl_multi_remove_handle(multi_, easy);
  curl_easy_cleanup(easy);
  return result;
}

}  // namespace sp
