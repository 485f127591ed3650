// The phone's native bridge: what the game asks of the device outside any
// SDK. What leaves the app is an effect; the headless dump records it and the
// window draws it.
#pragma once

#include <string>

namespace sp {

class NativeBridge {
 public:
  // A short text over the game for about two seconds, after any shown before
  // it: {"kind":"toast","text":...}.
  static void ShowToast(const std::string& text);
};

}  // namespace sp
