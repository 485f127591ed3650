// One route: the configuration script, as the maker's server answers it.
#include "tools/ads_timeline/config_text_web.h"

#include "engine/runtime.h"
#include "services/config/j_ads.h"

namespace sp {

WebRequestId ConfigTextWeb::Send(const WebRequest& request) {
  // The answer is worked out here at once; only its delivery waits, under the id returned below.
  finished_.emplace_back(next_, answer(request));
  return next_++;
}

std::vector<std::pair<WebRequestId, WebResult>> ConfigTextWeb::TakeFinished() {
  // The exchange empties the list, so each result is handed out once and InFlight drops to zero.
  return std::exchange(finished_, {});
}

WebResult ConfigTextWeb::answer(const WebRequest& request) const {
  if (request.url != JAds::xmlUrlAndroid(ServerOverride())) return {.status = 404};
  // A GET, or a POST carrying a second field beside appid, gets 400.
  const bool oneField = request.method == WebRequest::Method::Post && request.form.size() == 1 &&
                        request.form[0].first == "appid" && !request.form[0].second.empty();
  if (!oneField) return {.status = 400, .body = "expected one form field \"appid\""};
  return {.status = 200, .body = configText_};
}

}  // namespace sp
