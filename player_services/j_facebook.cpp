// The share sheet with the store link.
#include "player_services/j_facebook.h"

#include "platform/sdk/native_bridge.h"
#include "services/config/j_ads.h"

namespace sp {

void JFacebook::Created() {
  instance = {self()};
}

void JFacebook::Destroyed() {
  if (instance.get() == this) instance = {};
}

void JFacebook::Fields(FieldVisitor& v) {
  v.Field("icon", icon);
}

std::string JFacebook::ShareMessage() {
  return JAds::storeDetailsPageUrl() + PackageId() + kInvitation;
}

// A share whose picture cannot be attached is offered again as text alone.
void JFacebook::OnShareNative() {
  const std::string message = ShareMessage();
  if (NativeBridge::ShowShareSheet(kProductName, message, icon)) return;
  NativeBridge::ShowShareSheet(kProductName, message, "");
}

}  // namespace sp
