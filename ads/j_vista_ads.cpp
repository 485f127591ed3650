// The video network's adapter and the reward report.
#include "ads/j_vista_ads.h"

#include <algorithm>
#include <cctype>

#include "ads/ads_data_helper_component.h"
#include "platform/sdk/vista_sdk.h"
#include "services/config/j_ads.h"
#include "services/j_all_calls.h"
#include "services/service_registry.h"

namespace sp {
namespace {

// Shows the video network's placements and falls back to other ads through the JAllCalls facade.
// Initialize has to succeed before a placement is shown, so the show calls start it themselves
// when needed. Rewarded videos from here and from the other adapters meet in GiveSomeReward, which
// messages the game controller.
VistaSdk* Sdk() {
  if (!VistaSdk::current) ServiceRegistry::NoteMissing("JVistaAds", "the video ad network");
  return VistaSdk::current;
}

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes above 127 become where char is signed.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return text;
}

}  // namespace

void JVistaAds::Created() {
  instance = {self()};
}

void JVistaAds::Destroyed() {
  if (instance.get() == this) instance = {};
}

void JVistaAds::Fields(FieldVisitor& v) {
  v.Field("zoneId", zoneId);
  v.Field("gameId", gameId);
  v.Field("isInitialized", isInitialized);
}

void JVistaAds::Initialize() {
  gameId = JAds::vistaAndroidId();
  VistaSdk* sdk = Sdk();
  if (!sdk || !sdk->IsSupported()) return;
  // Reached only with a supported network, so after a failed attempt the flag stays false and the
  // next show call tries again.
  isInitialized = true;
  sdk->Initialize(gameId);
}

bool JVistaAds::ShowInterstialAd() {
  return ShowPlacement("display");
}

bool JVistaAds::ShowInterstialVideoAd() {
  return ShowPlacement("video");
}

bool JVistaAds::ShowPlacement(const char* placement) {
  if (!isInitialized) {
    // The call that starts the network shows nothing, even if the start succeeds; the caller gets
    // false and may turn to another ad.
    Initialize();
    return false;
  }
  VistaSdk* sdk = Sdk();
  if (!sdk || !sdk->IsReady(placement)) return false;
  sdk->Show(placement, nullptr);
  return true;
}

void JVistaAds::ShowAds() {
  if (!isInitialized) return Initialize();
  if (isReadyAds()) {
    // isReadyAds is true only with a network present, so the pointer needs no second test.
    Sdk()->Show(zoneId, nullptr);
  } else if (JAllCalls* facade = JAllCalls::instance.get()) {
    facade->ShowDirectAds();
  }
}

void JVistaAds::GiveRewardsByVista() {
  if (!isInitialized) Initialize();
  JAllCalls* facade = JAllCalls::instance.get();
  const AdsDataHelper* config = AdsDataHelperComponent::Data();
  if (!facade || !config) return;
  // For this country, in any letter case, the main network goes first and this one is the
  // fallback; elsewhere the order is reversed. Without the facade or the configuration, neither is
  // tried.
  if (Lower(config->visitorDetail.country) == "india") {
    if (facade->ShowRewardedAdAltas()) return;
    if (isReadyAds()) ShowRewardedVideo();
    return;
  }
  if (isReadyAds())
    ShowRewardedVideo();
  else
    facade->ShowRewardedAdAltas();
}

void JVistaAds::ShowRewardedVideo() {
  // Callers check isReadyAds first, as the network pointer is used untested. Only a Finished
  // result earns the report.
  Sdk()->Show(zoneId, [me = ComponentRef<JVistaAds>{self()}](VistaSdk::ShowResult result) {
    if (result != VistaSdk::ShowResult::Finished) return;
    if (JVistaAds* adapter = me.get())
      adapter->GiveSomeReward();
    else
      Log("JVistaAds: a rewarded video finished after the adapter was destroyed; no report");
  });
}

bool JVistaAds::isReadyAds() {
  VistaSdk* sdk = Sdk();
  return sdk && sdk->IsReady(VistaSdk::kDefaultPlacement);
}

void JVistaAds::GiveSomeReward() {
  const ObjectRef game = FindWithTag("GameController");
  // False both when no object carries the tag and when SendMessage answers false.
  const bool delivered = game && game->SendMessage("OnCallBackVideo");
  EmitEffect({"reward_report", {{"delivered", delivered}}});
  if (!delivered)
    Log("JVistaAds: a rewarded video finished with no game controller in the scene; report "
        "dropped");
}

}  // namespace sp
