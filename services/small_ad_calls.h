// What the ad display handler asks of the small promo ad (SmallAd2017
// implements it, on the handler's own object).
#pragma once

#include "engine/types.h"

namespace sp {

class SmallAdCalls {
 public:
  virtual ~SmallAdCalls() = default;
  virtual bool CanShow() = 0;         // its `canShow`: a picture is in place
  virtual void DeTween() = 0;         // the pages were hidden: a new picture
  virtual ObjectRef AdPicture() = 0;  // its `adPic`, which the handler may move
};

}  // namespace sp
