// The ads timeline as a picture, in the manner of docs/balance.svg: the
// session in lanes of a quarter hour, the screens as coloured bands, every
// ad shown as a mark as wide as it stood on the screen, and a tick under the
// band for each request refused or asked with nothing shown.
#pragma once

#include <string>

#include "tools/ads_timeline/ad_timeline.h"

namespace sp {

class AdTimelineSvg {
 public:
  static std::string Draw(const AdTimeline& timeline, const std::string& title);
};

}  // namespace sp
