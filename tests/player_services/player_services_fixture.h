// A fresh runtime with the facade, sharing, game services, notifications
// (optional) and the SDK simulators, driven frame by frame; and readers of
// the effects it leaves.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/sdk/beacon_sdk_simulator.h"
#include "platform/sdk/game_services_simulator.h"
#include "platform/sdk/native_bridge.h"
#include "player_services/j_facebook.h"
#include "player_services/j_free_credit.h"
#include "player_services/j_game_services.h"
#include "player_services/j_notification.h"
#include "scenes/service_wiring.h"
#include "services/j_ads_bridge.h"
#include "services/j_all_calls.h"
#include "services/service_registry.h"
#include "tests/common/runtime_fixture.h"

namespace sp::testing {

class PlayerServicesTest : public RuntimeTest {
 protected:
  // `withNotifications` false leaves the notifications object out: toasts
  // are skipped while every reward still applies.
  void Build(bool withNotifications = true) {
    WireServices();
    GameServicesSimulator::Install();
    BeaconSdkSimulator::Install();
    ObjectTemplate root{.name = "ServicesRoot"};
    root.With<JAllCalls>().With<JFacebook>().With<JGameServices>();
    services = Instantiate(root);
    if (withNotifications)
      Instantiate(ObjectTemplate{.name = "Notifications"}.With<JNotification>());
    Frames(1);
    TakeEffects();
    TakeLogLines();
  }
  void TearDown() override {
    NativeBridge::canAttachPictures = true;
    ServiceRegistry::ForgetMissing();
    RuntimeTest::TearDown();
  }
  static JAllCalls& Facade() { return *JAllCalls::instance.get(); }
  // The player comes back `frames` frames (of 0.02 s) after now: focus is
  // lost and gained again within the last one.
  static void ReturnAfter(int frames) {
    Frames(frames - 1);
    FeedFocus(false);
    FeedFocus(true);
    Frames(1);
  }
  // Texts of the toasts shown since the last call (other effects are dropped).
  static std::vector<std::string> Toasts() {
    std::vector<std::string> texts;
    for (const Effect& e : TakeEffects())
      if (e.kind == "toast") texts.push_back(std::get<std::string>(e.fields[0].second));
    return texts;
  }
  // The effects of one kind since the last take, in order.
  static std::vector<Effect> Taken(const std::string& kind) {
    std::vector<Effect> found;
    for (Effect& e : TakeEffects())
      if (e.kind == kind) found.push_back(std::move(e));
    return found;
  }
  static EffectValue FieldOf(const Effect& e, const std::string& name) {
    for (const auto& [key, value] : e.fields)
      if (key == name) return value;
    return EffectValue(std::string("<absent>"));
  }
  int Coins() const { return prefs.GetInt("Coins"); }

  ObjectRef services;
};

}  // namespace sp::testing
