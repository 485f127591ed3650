// MoreGameDetail: one promoted game of the remote configuration. The
// configuration parse fills it and the promo components show it.
#pragma once

#include <string>

namespace sp {

struct MoreGameDetail {
  std::string comId;           // package identifier of the promoted app
  std::string appId;           // image id; its pictures are named after it
  std::string url;             // store link
  std::string extraImageName;  // suffix of its picture name
  bool showAds = false;
};

}  // namespace sp
