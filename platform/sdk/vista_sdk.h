// The video ad network as its adapter uses it: start with a game id,
// placement readiness, and show with a finished / skipped / failed result
// delivered on the main loop.
#pragma once

#include <functional>
#include <string>

namespace sp {

class VistaSdk {
 public:
  enum class ShowResult { Finished, Skipped, Failed };
  using ResultListener = std::function<void(ShowResult)>;

  static constexpr const char* kDefaultPlacement = "rewardedVideo";

  virtual ~VistaSdk() = default;

  virtual bool IsSupported() = 0;  // whether the network runs on this platform
  virtual void Initialize(const std::string& gameId) = 0;
  virtual bool IsReady(const std::string& placement) = 0;
  virtual void Show(const std::string& placement, ResultListener listener) = 0;

  static inline VistaSdk* current = nullptr;  // the run's network; null when none
};

}  // namespace sp
