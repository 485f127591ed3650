// The analytics SDK's start sequence, its hand-overs to the main loop and the
// game's events.
#include "player_services/j_beacon_manager.h"

#include <utility>

#include "services/service_registry.h"

namespace sp {
namespace {

// Text is tried first, then the integer; what remains must be a double, since std::get throws on
// another type. to_string writes a double with six decimals, so 0.5 shows as 0.500000.
std::string ValueText(const BeaconSdk::Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
  return std::to_string(std::get<double>(value));
}

// May return null, so callers test the result; the absence is noted here and they need no message
// of their own.
BeaconSdk* Sdk() {
  if (!BeaconSdk::current) ServiceRegistry::NoteMissing("JBeaconManager", "the analytics SDK");
  return BeaconSdk::current;
}

}  // namespace

void JBeaconManager::Started() {
  KeepAcrossScenes(self());
  CheckAtlasPlayServicesIsUptoDate();
  // The two delayed steps run in separate routines with the same one-second wait, so neither waits
  // for the other to finish.
  StartRoutine(After(kSetUpDelay, &JBeaconManager::EnableMessaging));
  StartRoutine(After(kSetUpDelay, &JBeaconManager::SetRemoteDefaultValues));
  SetVigil();
  instance = {self()};
}

void JBeaconManager::Destroyed() {
  // The shared reference is cleared only while it still names this object; otherwise an older
  // object going away would wipe out a newer one's entry.
  if (instance.get() == this) instance = {};
}

void JBeaconManager::Fields(FieldVisitor& v) {
  // The map is shown as a temporary list of "key=value" lines, such as "propertyname_int=3".
  // Whatever a visitor does to that list does not reach defaults.
  std::vector<std::string> shown;
  for (const auto& [key, value] : defaults) shown.push_back(key + "=" + ValueText(value));
  v.Field("defaults", shown);
  v.Field("errorCount", errorCount);
  v.Field("claimCount", claimCount);
  v.Field("tokenText", tokenText);
  v.Field("messgeText", messgeText);
}

// One coroutine serves every delayed step: the step comes in as a member pointer and is called on
// this object once the wait is over.
Routine JBeaconManager::After(double seconds, void (JBeaconManager::*step)()) {
  co_await WaitSeconds{seconds};
  (this->*step)();
}

// --- start sequence ---------------------------------------------------------------
// The SDK runs these callbacks on its own threads. They copy what they got
// and hand it to the main loop; nothing else happens on the SDK's thread.

void JBeaconManager::LogDependencyError(BeaconSdk::DependencyStatus status) {
  Log(std::string("Could not resolve all Beacon dependencies: ") + BeaconSdk::StatusName(status));
}

void JBeaconManager::CheckAtlasPlayServicesIsUptoDate() {
  BeaconSdk* sdk = Sdk();
  if (!sdk) return;
  // Neither lambda captures this. The status travels by value and LogDependencyError is static, so
  // an answer that comes after the object is gone can still be logged.
  sdk->CheckAndFixDependenciesAsync([](BeaconSdk::DependencyStatus status) {
    PostToMainLoop([status] {
      if (status != BeaconSdk::DependencyStatus::Available) LogDependencyError(status);
    });
  });
}

void JBeaconManager::SetVigil() {
  BeaconSdk* sdk = Sdk();
  if (!sdk) return;
  sdk->CheckAndFixDependenciesAsync([](BeaconSdk::DependencyStatus status) {
    PostToMainLoop([status] {
      if (status != BeaconSdk::DependencyStatus::Available) return LogDependencyError(status);
      // The SDK pointer is read again here, not captured from the outer call, because the answer
      // is handled later and current may have become null by then.
      if (BeaconSdk* current = BeaconSdk::current) current->CreateDefaultApp();
    });
  });
}

void JBeaconManager::EnableMessaging() {
  BeaconSdk* sdk = Sdk();
  if (!sdk) return;
  // The handlers stay registered after this call returns, so they carry a reference in place of a
  // bare this. It is resolved only inside the main loop's turn, and a token or message that
  // arrives after the object is gone is dropped.
  const ComponentRef<JBeaconManager> me{self()};
  sdk->SetMessagingHandlers(
      [me](const std::string& sender, const std::string& token) {
        PostToMainLoop([me, sender, token] {
          if (JBeaconManager* m = me.get()) m->OnTokenReceived(sender, token);
        });
      },
      [me](const std::string& sender, const std::string& message) {
        PostToMainLoop([me, sender, message] {
          if (JBeaconManager* m = me.get()) m->OnMessageReceived(sender, message);
        });
      });
}

void JBeaconManager::SetRemoteDefaultValues() {
  defaults["propertyname_int"] = int64_t{3};
  // The defaults are handed to the SDK before GetRemoteValue starts the fetch, so they are in
  // place whatever the fetch brings.
  if (BeaconSdk* sdk = Sdk()) sdk->SetRemoteDefaults(defaults);
  StartRoutine(GetRemoteValue());
}

Routine JBeaconManager::GetRemoteValue() {
  if (BeaconSdk* sdk = Sdk()) {
    // A cache expiration of zero: a fresh fetch every time.
    sdk->FetchAsync(0, [](BeaconSdk::TaskStatus status) {
      PostToMainLoop([status] {
        Log(status == BeaconSdk::TaskStatus::Completed ? "Completed." : "Faild.");
        if (BeaconSdk* current = BeaconSdk::current) current->ActivateFetched();
      });
    });
  }
  // The routine does not wait for the fetch, whose answer comes through the callback above. This
  // co_await is also what makes the function a coroutine.
  co_await NextFrame{};
}

// The token's value is neither logged nor shown: it identifies the device.
void JBeaconManager::OnTokenReceived(const std::string& /*sender*/, const std::string& /*token*/) {
  Log("Received Registration Token: ");
  SetLabel(tokenText, "Token ");
}

void JBeaconManager::OnMessageReceived(const std::string& sender, const std::string& /*message*/) {
  Log("Received a new message from: " + sender);
  SetLabel(messgeText, "Message Text " + sender);
}

void JBeaconManager::SetLabel(ObjectRef label, const std::string& text) {
  // Both labels are optional: a missing object, or one without a label part, is passed over
  // silently.
  if (GameObject* o = label.get(); o && o->label) o->label->text = text;
}

// --- event logging ------------------------------------------------------------------

void JBeaconManager::LogEvent(const std::string& name, const BeaconSdk::Parameters& parameters) {
  if (BeaconSdk* sdk = Sdk()) sdk->LogEvent(name, parameters);
}

void JBeaconManager::AnalyticEvent1() {
  LogEvent(BeaconSdk::kEventLogin, {});
}

void JBeaconManager::AnalyticEventScore(int score) {
  LogEvent(BeaconSdk::kEventPostScore, {{BeaconSdk::kParameterScore, int64_t{score}}});
}

void JBeaconManager::AnalyticEventProgress(float progressVal) {
  LogEvent("progress", {{"percent", static_cast<double>(progressVal)}});
}

void JBeaconManager::AnalyticEventError(const std::string& error) {
  // The error text itself becomes the event's name. The counter is shared by all error texts and
  // raised before sending, so the first error sends 1 and a different one after it sends 2. It
  // rises even when there is no SDK to log to.
  ++errorCount;
  LogEvent(error, {{"percent", int64_t{errorCount}}});
}

void JBeaconManager::AnalyticEventLevelUp(int levelUp) {
  LogEvent(BeaconSdk::kEventLevelUp, {{BeaconSdk::kParameterLevel, int64_t{levelUp}}});
}

void JBeaconManager::AnalyticEventClaimReward(const std::string& reward) {
  // Works as AnalyticEventError does, with the reward as the event's name, but counts separately,
  // so errors do not move this number.
  ++claimCount;
  LogEvent(reward, {{"percent", int64_t{claimCount}}});
}

}  // namespace sp
