// Delivery of the third network's event texts.
#include "platform/sdk/meridian_events.h"

#include <utility>

#include "engine/runtime.h"

namespace sp {
namespace {

// Holds one named receiver in a function-local static and passes each event text to it, whether
// the text comes from the driver command or a direct Deliver call; Install empties that slot, so a
// receiver set before it is lost.
struct ReceiverSlot {
  std::string objectName;
  MeridianEvents::Receiver receiver;
};

ReceiverSlot& Slot() {
  static ReceiverSlot slot;
  return slot;
}

}  // namespace

void MeridianEvents::Install() {
  Slot() = {};
  RegisterDriverCommand("sdk meridian", [](const std::string& text) {
    if (text.empty()) return std::string("sdk meridian needs an event text");
    Deliver(text);
    return std::string();
  });
}

void MeridianEvents::SetReceiver(std::string objectName, Receiver receiver) {
  // Braced initialisers run left to right, so the handler is tested before it is moved from.
  Slot() = {receiver ? std::move(objectName) : std::string(), std::move(receiver)};
}

void MeridianEvents::Deliver(const std::string& ev) {
  // Emitted before the receiver check, so a dropped text is still recorded, with an empty "to".
  EmitEffect({"sdk", {{"sdk", std::string("meridian")}, {"event", ev}, {"to", Slot().objectName}}});
  if (!Slot().receiver) {
    Log("meridian: event \"" + ev + "\" has no receiving object; dropped");
    return;
  }
  const Receiver receiver = Slot().receiver;  // it may take itself off
  receiver(ev);
}

}  // namespace sp
