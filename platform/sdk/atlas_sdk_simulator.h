// The main ad network's stand-in: loads finish after a delay on the unscaled
// clock with fill or "No fill"; shown ads go up as cards on the AdScreen.
// Every call and event is an effect {"kind":"sdk","sdk":"atlas",...}. Driver:
//   sdk atlas fill on|off     whether loads that finish from now on fill
//   sdk atlas delay S         seconds a load takes (S >= 0)
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/sdk/atlas_sdk.h"

namespace sp {

class AtlasSdkSimulator : public AtlasSdk {
 public:
  static constexpr double kDefaultDelay = 1;  // seconds

  // The run's network: a fresh simulator becomes AtlasSdk::current and owns
  // the driver command. Once per fresh runtime.
  static void Install();
  static AtlasSdkSimulator* Installed();

  void Start(const std::string& appId) override;
  AdId CreateInterstitial(const std::string& unitId, Listener listener) override;
  AdId CreateBanner(const std::string& unitId, Listener listener) override;
  AdId RewardedVideo() override;
  void AddListener(AdId ad, Listener listener) override;
  void Load(AdId ad) override;
  void LoadRewardedVideo(const std::string& unitId) override;
  bool IsLoaded(AdId ad) override;
  bool Show(AdId ad) override;
  bool Hide(AdId ad) override;
  bool Destroy(AdId ad) override;

  std::string Command(const std::string& args);  // "fill on|off", "delay S"

 private:
  enum class Kind { Interstitial, Rewarded, Banner };
  enum class State { Idle, Loading, Loaded, Showing };
  struct Ad {
    Kind kind = Kind::Interstitial;
    std::string unit;
    State state = State::Idle;
    std::vector<Listener> listeners;
  };
  struct PendingLoad {
    double due = 0;  // unscaled seconds
    AdId ad = 0;
  };

  AdId Create(Kind kind, const std::string& unitId, Listener listener);
  Ad* Find(const char* call, AdId ad);  // logs a call on a missing ad
  void Pump();                          // finishes the loads that are due
  void SchedulePump();
  void FinishLoad(AdId id);
  void Closed(AdId id, bool watched);
  template <class Event>
  void Raise(AdId id, const char* event, Event event_of);

  bool started_ = false;
  bool fill_ = true;
  double delay_ = kDefaultDelay;
  bool pumpPosted_ = false;
  AdId next_ = 1;
  AdId rewarded_ = 0;
  std::map<AdId, Ad> ads_;  // destroyed ads are gone from here
  std::vector<PendingLoad> pending_;
};

}  // namespace sp
