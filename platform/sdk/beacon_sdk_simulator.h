// The analytics, remote-config and messaging SDK's stand-in. Its dependency
// checks finish on the next frame and its fetches after kFetchDelay seconds
// of unscaled time; each completion, and each messaging event sent in, runs
// on a worker thread of its own, as the real SDK's do. The simulator waits
// for that thread before the frame goes on, so whatever the callback handed
// to the main loop runs in the next frame and a headless run stays the same
// every time. Every call is an effect {"kind":"sdk","sdk":"beacon",...};
// logged events are {"kind":"analytics","event":...,<parameters>}. Driver:
//   sdk beacon deps STATUS         status of the checks from now on
//                                  (available, missing, disabled, outdated,
//                                  updating, invalid, other)
//   sdk beacon fetch ok|fault      outcome of the fetches that finish from now on
//   sdk beacon token TEXT          a registration token arrives
//   sdk beacon message SENDER TEXT a cloud message arrives
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/beacon_sdk.h"

namespace sp {

class BeaconSdkSimulator : public BeaconSdk {
 public:
  static constexpr double kFetchDelay = 0.5;                  // seconds, unscaled
  static constexpr const char* kSender = "beacon-messaging";  // sender of tokens

  // A fresh simulator becomes BeaconSdk::current and owns the driver command.
  // Once per fresh runtime.
  static void Install();
  static BeaconSdkSimulator* Installed();

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
  void CreateDefaultApp() override;
  void SetMessagingHandlers(
      std::function<void(const std::string& sender, const std::string& token)> onToken,
      std::function<void(const std::string& sender, const std::string& message)> onMessage)
      override;
  void SetRemoteDefaults(const std::map<std::string, Value>& defaults) override;
  void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskStatus)> done) override;
  void ActivateFetched() override;
  void LogEvent(const std::string& name, const Parameters& parameters) override;

  bool appCreated() const { return appCreated_; }
  // The thread the last completion or messaging event ran on.
  std::thread::id lastWorker() const { return lastWorker_; }

  std::string Command(const std::string& args);

 private:
  struct Pending {
    double due = 0;              // unscaled seconds
    std::function<void()> work;  // runs on a worker thread
  };

  void Later(double delay, std::function<void()> work);
  void RunOnWorker(const std::function<void()>& work);
  void Pump();  // runs the work that is due
  void SchedulePump();
  std::string Messaging(const std::string& what, const std::string& args);

  DependencyStatus status_ = DependencyStatus::Available;
  bool fetchFaults_ = false;
  bool appCreated_ = false;
  std::function<void(const std::string&, const std::string&)> onToken_;
  std::function<void(const std::string&, const std::string&)> onMessage_;
  std::vector<Pending> pending_;
  bool pumpPosted_ = false;
  std::thread::id lastWorker_;
};

}  // namespace sp
