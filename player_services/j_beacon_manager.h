// JBeaconManager: the one contact with the analytics, remote-config and
// messaging SDK. When its object first becomes active it checks the SDK's
// device dependencies, starts crash reporting, registers the messaging
// handlers and installs and fetches the remote values; it logs the game's
// analytics events. The SDK answers on its own threads: every answer is
// handed to the main loop (PostToMainLoop) before it logs or touches a label.
#pragma once

#include <map>
#include <string>

#include "engine/engine.h"
#include "platform/sdk/beacon_sdk.h"

namespace sp {

class JBeaconManager : public ComponentOf<JBeaconManager> {
 public:
  static constexpr const char* kClassName = "JBeaconManager";
  static constexpr double kSetUpDelay = 1.0;  // seconds before messaging and the fetch

  static inline ComponentRef<JBeaconManager> instance;  // set at the end of the start sequence
  std::map<std::string, BeaconSdk::Value> defaults;     // remote-config default values
  int errorCount = 0;                                   // error events logged this run
  int claimCount = 0;                                   // reward-claim events logged this run
  ObjectRef tokenText;                                  // optional label: a token arrived
  ObjectRef messgeText;  // optional label: sender of the last message

  void Started() override;  // the start sequence
  void Destroyed() override;
  void Fields(FieldVisitor& v) override;

  // --- start sequence and set-up ------------------------------------------------
  void CheckAtlasPlayServicesIsUptoDate();
  void SetVigil();
  void EnableMessaging();
  void SetRemoteDefaultValues();
  Routine GetRemoteValue();
  void OnTokenReceived(const std::string& sender, const std::string& token);
  void OnMessageReceived(const std::string& sender, const std::string& message);

  // --- event logging ------------------------------------------------------------
  void AnalyticEvent1();
  void AnalyticEventScore(int score);
  void AnalyticEventProgress(float progressVal);
  void AnalyticEventError(const std::string& error);
  void AnalyticEventLevelUp(int levelUp);
  void AnalyticEventClaimReward(const std::string& reward);

 private:
  Routine After(double seconds, void (JBeaconManager::*step)());
  static void LogEvent(const std::string& name, const BeaconSdk::Parameters& parameters);
  static void LogDependencyError(BeaconSdk::DependencyStatus status);
  static void SetLabel(ObjectRef label, const std::string& text);
};

}  // namespace sp
