// HttpClient on emscripten's fetch. A reply with any HTTP status is a result
// with that status; only a request that got no reply is a network error.
#include "platform/web/fetch_http_client.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>

namespace sp {
namespace {

// The size is checked once the whole reply is in memory; a body of exactly 16 MiB passes.
constexpr uint64_t kMaxBodyBytes = 16 * 1024 * 1024;
constexpr const char* kNoReply = "no reply from the server";

// Node, where the headless game runs for the determinism check, has no
// XMLHttpRequest for fetch to use.
// clang-format off
EM_JS(int, BrowserCanFetch, (), { return typeof XMLHttpRequest != 'undefined'; })
// clang-format on

// The form as a browser submits it: every byte but the unreserved ones as %XX.
std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& form) {
  // Bytes are taken as unsigned so that those from 0x80 up print as two digits: the UTF-8 bytes of
  // é give %C3%A9. A space becomes %20, not a plus sign.
  auto escape = [](std::string& out, std::string_view text) {
    for (unsigned char c : text) {
      const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
      if (plain) {
        out += static_cast<char>(c);
      } else {
        // Room for the percent sign, two digits and the closing zero.
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        out += hex;
      }
    }
  };
  std::string encoded;
  for (const auto& [key, value] : form) {
    if (!encoded.empty()) encoded += '&';
    escape(encoded, key);
    encoded += '=';
    escape(encoded, value);
  }
  return encoded;
}

// The comparison is case-sensitive, so a scheme in capitals is refused.
bool HttpAddress(std::string_view url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

// Status 0 means no HTTP reply came; 404 or 500 is kept as a status with its body. The body is
// copied, so the fetch can be closed afterwards.
WebResult ResultOf(const emscripten_fetch_t& fetch) {
  if (fetch.status == 0) return WebResult{.error = kNoReply};
  if (fetch.numBytes > kMaxBodyBytes) return WebResult{.error = "response larger than 16 MiB"};
  return WebResult{.status = fetch.status,
                   .body = std::string(fetch.data, static_cast<size_t>(fetch.numBytes))};
}

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient() {
  return std::make_unique<FetchHttpClient>();
}

FetchHttpClient::~FetchHttpClient() {
  // Must be set before the loop: closing an unfinished fetch calls its error callback, and Done
  // would otherwise erase entries from the map being walked here.
  closing_ = true;
  for (auto& [id, running] : running_) emscripten_fetch_close(running.fetch);
}

// Each way out returns an id whose outcome comes through TakeFinished, so a caller handles an
// address refused here like any other failed request.
WebRequestId FetchHttpClient::Send(const WebRequest& request) {
  const WebRequestId id = nextId_++;
  if (!HttpAddress(request.url)) {
    Finish(id, WebResult{.error = "only http and https addresses are fetched"});
    return id;
  }
  if (!BrowserCanFetch()) {
    Finish(id, WebResult{.error = kNoReply});
    return id;
  }
  // The entry is made before the fetch starts, because the callback may run inside
  // emscripten_fetch and needs it.
  Running& running = running_[id];
  running.client = this;
  running.id = id;
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // At least 1 ms, since a browser request takes 0 as no timeout; at most a day. The default of 10
  // s gives 10000.
  attr.timeoutMSecs = static_cast<unsigned long>(
      std::clamp(request.timeoutSeconds * 1000, 1.0, 24.0 * 3600 * 1000));
  attr.onsuccess = Done;
  attr.onerror = Done;
  attr.userData = &running;
  // Names and values alternate, and a null ends the list. Being static, it outlives the call.
  static const char* const kFormHeaders[] = {"Content-Type", "application/x-www-form-urlencoded",
                                             nullptr};
  if (request.method == WebRequest::Method::Post) {
    std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "POST");
    running.body = EncodeForm(request.form);
    // The fetch reads from this buffer without owning it, so the text lives in the map entry and
    // not in a local.
    attr.requestData = running.body.data();
    attr.requestDataSize = running.body.size();
    attr.requestHeaders = kFormHeaders;
  } else {
    std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "GET");
  }
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, request.url.c_str());
  // A request the browser refused at once has finished already.
  auto still = running_.find(id);
  // Looked up again by id because Done may have erased the entry, leaving the reference from above
  // dangling.
  if (still == running_.end()) return id;
  if (fetch) {
    // Kept so that the destructor can close the request.
    still->second.fetch = fetch;
  } else {
    running_.erase(still);
    Finish(id, WebResult{.error = kNoReply});
  }
  return id;
}

std::vector<std::pair<WebRequestId, WebResult>> FetchHttpClient::TakeFinished() {
  // Moves the bodies out instead of copying them; the moved-from entries are then cleared so no
  // result is handed out twice.
  std::vector<std::pair<WebRequestId, WebResult>> out(std::make_move_iterator(finished_.begin()),
                                                      std::make_move_iterator(finished_.end()));
  finished_.clear();
  return out;
}

// Serves as both the success and the error callback; ResultOf tells the two apart by status.
void FetchHttpClient::Done(emscripten_fetch_t* fetch) {
  auto* running = static_cast<Running*>(fetch->userData);
  FetchHttpClient* client = running->client;
  if (client->closing_) return;  // the destructor is closing it
  // Copied first, because the erase destroys the entry that holds it.
  const WebRequestId id = running->id;
  client->running_.erase(id);
  client->Finish(id, ResultOf(*fetch));
  // Comes after ResultOf, as closing frees the fetch and its data.
  emscripten_fetch_close(fetch);
}

void FetchHttpClient::Finish(WebRequestId id, WebResult result) {
  finished_.emplace(id, std::move(result));
}

}  // namespace sp
