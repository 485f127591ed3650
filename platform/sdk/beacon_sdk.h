// The analytics, remote-config and messaging SDK as JBeaconManager uses it.
// Like the vendor SDKs it stands for, it finishes its asynchronous work and
// raises its messaging events on threads of its own: callers hand anything
// that touches game state back to the main loop (PostToMainLoop). Every other
// call is made on the main loop.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sp {

class BeaconSdk {
 public:
  // Outcome of the device dependency check; only Available lets the SDK work.
  enum class DependencyStatus { Available, Missing, Disabled, Outdated, Updating, Invalid, Other };
  enum class TaskStatus { Completed, Canceled, Faulted };
  using Value = std::variant<int64_t, double, std::string>;
  using Parameters = std::vector<std::pair<std::string, Value>>;

  // The SDK's standard event and parameter names.
  static constexpr const char* kEventLogin = "login";
  static constexpr const char* kEventPostScore = "post_score";
  static constexpr const char* kEventLevelUp = "level_up";
  static constexpr const char* kParameterScore = "score";
  static constexpr const char* kParameterLevel = "level";

  virtual ~BeaconSdk() = default;

  // Checks and fixes the device dependencies; `done` runs on an SDK thread.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
  virtual void CreateDefaultApp() = 0;  // starts crash reporting
  // Messaging events; both handlers run on an SDK thread.
  virtual void SetMessagingHandlers(
      std::function<void(const std::string& sender, const std::string& token)> onToken,
      std::function<void(const std::string& sender, const std::string& message)> onMessage) = 0;
  virtual void SetRemoteDefaults(const std::map<std::string, Value>& defaults) = 0;
  // A fetch of the remote values older than `cacheExpirationSeconds`; `done`
  // runs on an SDK thread.
  virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> done) = 0;
  virtual void ActivateFetched() = 0;
  virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;

  static const char* StatusName(DependencyStatus status);  // "available", "missing", ...

  static inline BeaconSdk* current = nullptr;  // the run's SDK; null when none
};

}  // namespace sp
