#include "promo/promo_button.h"

#include "flow/common/tap_handler.h"
#include "services/service_registry.h"

namespace sp {
namespace {

// What this frame's tap hit through the ad camera. Only a frame with a tap
// casts a ray.
ObjectRef TappedOnAdCanvas() {
  const std::optional<Vec2> point = TapHandler::TappedPoint();
  if (!point) return {};
  AdsHandlerCalls* handler = ServiceRegistry::adsHandler.Find();
  ObjectRef camera = handler ? handler->AdCamera() : ObjectRef{};
  if (!camera || !camera->ActiveInHierarchy()) return {};
  return Raycast(*point, CameraViewOf(camera));
}

}  // namespace

void PromoButton::Click() {
  // A copy: an action may change this button's actions.
  const std::vector<std::function<void()>> actions = actions_;
  for (const auto& action : actions) action();
}

PromoButton* PromoButton::Of(ObjectRef image) {
  PromoButton* button = image ? image->GetComponent<PromoButton>() : nullptr;
  if (!button)
    Log("promo: " + (image ? "\"" + image->name + "\"" : std::string("an absent image")) +
        " has no button; no tap action added");
  return button;
}

void PromoButton::Step() {
  if (TappedOnAdCanvas() == self()) Click();
}

void PromoButton::Fields(FieldVisitor& v) {
  int tapActions = static_cast<int>(TapActionCount());
  v.Field("tapActions", tapActions);
}

}  // namespace sp
