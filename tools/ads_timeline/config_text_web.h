// The maker's server as the dry run needs it, inside the process: the
// configuration script answers its one form field "appid" with the text
// under trial; every other address (the promo pictures) is not served.
// Each request finishes when the main loop next collects, so the session
// is the same for a seed in every run.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/web/http_client.h"

namespace sp {

class ConfigTextWeb : public HttpClient {
 public:
  explicit ConfigTextWeb(std::string configText) : configText_(std::move(configText)) {}

  WebRequestId Send(const WebRequest& request) override;
  std::vector<std::pair<WebRequestId, WebResult>> TakeFinished() override;
  void WaitAll() override {}
  size_t InFlight() const override { return finished_.size(); }

 private:
  WebResult answer(const WebRequest& request) const;

  std::string configText_;
  std::vector<std::pair<WebRequestId, WebResult>> finished_;
  WebRequestId next_ = 1;
};

}  // namespace sp
