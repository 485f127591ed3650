// What the ad display handler asks of the big promo ad (BigAd2017
// implements it, on the handler's own object).
#pragma once

namespace sp {

class BigAdCalls {
 public:
  virtual ~BigAdCalls() = default;
  virtual void Initialize() = 0;  // the configuration has been parsed
  virtual bool CanShow() = 0;     // its `canShow`: a picture is in place
  virtual bool CanClick() = 0;    // its `canclickable`
  virtual void ShowBigAd() = 0;   // gives the handler its store link to open on close
};

}  // namespace sp
