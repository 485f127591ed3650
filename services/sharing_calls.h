// What the facade asks of sharing (JFacebook implements it).
#pragma once

#include <string>

namespace sp {

class SharingCalls {
 public:
  virtual ~SharingCalls() = default;
  virtual void OnShareNative() = 0;  // the share sheet with the store link
  // Id of the social profile picture held for the run; empty when there is none.
  virtual std::string ProfileImage() = 0;
};

}  // namespace sp
