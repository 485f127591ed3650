// The main ad network as its adapter uses it: a start call with the app id,
// ad objects named by id (interstitials, the one rewarded video, a top
// banner) with load, is-loaded, show, hide and destroy, and listener events.
// Events arrive on the main loop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace sp {

class AtlasSdk {
 public:
  using AdId = int64_t;  // 0 names no ad

  struct Listener {  // any event may be left empty
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;  // rewarded video only
    std::function<void()> closed;
    std::function<void()> leftApplication;
    std::function<void()> rewarded;  // rewarded video only: watched to the end
  };

  virtual ~AtlasSdk() = default;

  virtual void Start(const std::string& appId) = 0;
  virtual AdId CreateInterstitial(const std::string& unitId, Listener listener) = 0;
  // A standard-size banner at the top of the screen; it shows once loaded.
  virtual AdId CreateBanner(const std::string& unitId, Listener listener) = 0;
  virtual AdId RewardedVideo() = 0;  // the network's single rewarded-video object
  // Listeners add up: each one attached gets every later event of that ad.
  virtual void AddListener(AdId ad, Listener listener) = 0;
  virtual void Load(AdId ad) = 0;  // a plain request
  virtual void LoadRewardedVideo(const std::string& unitId) = 0;
  virtual bool IsLoaded(AdId ad) = 0;
  // The calls below answer false for an ad that cannot take them (unknown,
  // destroyed, not loaded), where a real network would raise an error.
  virtual bool Show(AdId ad) = 0;
  virtual bool Hide(AdId ad) = 0;  // banners
  virtual bool Destroy(AdId ad) = 0;

  static inline AtlasSdk* current = nullptr;  // the run's network; null when none
};

}  // namespace sp
