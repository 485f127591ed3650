// The ad services' objects and class-level state.
#include "scenes/ads_content.h"

#include <string>

#include "ads/ads_data_helper_component.h"
#include "ads/default_server_data.h"
#include "ads/j_ad_controller.h"

namespace sp {

void AddAdServices(ObjectRef servicesRoot) {
  ObjectTemplate services{.name = "AdServices"};
  services.With<AdsDataHelperComponent>().With<JAdController>([](JAdController& c) {
    // The controller gets its own string copy of the built-in text.
    c.defaultServerData = std::string(DefaultServerData());
    c.initializeType = "0";
    c.lowestAndroidVersion = 5.0f;
    c.shouldShowCorvid = "";
  });
  // Up to here `services` is only a description; this call creates the one object that carries
  // both components.
  Instantiate(services, {}, 0, servicesRoot);
}

void RegisterAdsContent() {
  JAdController::RegisterClassState();
  // Class-level state outlives scene objects, so it is reset explicitly for each fresh runtime.
  JAdController::ResetRun();
}

}  // namespace sp
