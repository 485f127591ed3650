// What the facade asks of the free-credit page (JFreeCredit implements it).
#pragma once

namespace sp {

class FreeCreditCalls {
 public:
  virtual ~FreeCreditCalls() = default;
  virtual void SubscribeSuccessfully() = 0;  // tells the subscribe buttons
};

}  // namespace sp
