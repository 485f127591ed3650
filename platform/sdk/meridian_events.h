// The third ad network's native plug-in, reduced to what reaches the game:
// event texts delivered by name to one receiving object. Nothing in the game
// sends them; the driver's "sdk meridian TEXT" plays the plug-in's part, and
// every delivered text is an effect {"kind":"sdk","sdk":"meridian","event":TEXT}.
#pragma once

#include <functional>
#include <string>

namespace sp {

class MeridianEvents {
 public:
  using Receiver = std::function<void(const std::string& ev)>;

  // A fresh run: no receiver, and the driver command registered.
  static void Install();
  // The receiving object's name and its handler; an empty handler takes it off.
  static void SetReceiver(std::string objectName, Receiver receiver);
  // Hands `ev` to the receiver; logged and dropped when none is set.
  static void Deliver(const std::string& ev);
};

}  // namespace sp
