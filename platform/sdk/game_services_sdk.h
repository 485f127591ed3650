// The game-services account as JGameServices uses it: a client configured
// once, the local player's sign-in, score and achievement reports and the
// platform's two screens. Answers arrive on the main loop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace sp {

class GameServicesSdk {
 public:
  struct ClientConfig {
    bool requestEmail = false;
    bool requestServerAuthCode = false;
    bool forceRefresh = false;  // of the server authorisation code
    bool requestIdToken = false;
    bool debugLog = false;
  };

  virtual ~GameServicesSdk() = default;

  // Initialises the client with `config` and makes it the active platform.
  virtual void Configure(const ClientConfig& config) = 0;
  // Signs the local player in (the platform may show its dialog); `done`
  // gets true on success, false when cancelled or failed.
  virtual void Authenticate(std::function<void(bool success)> done) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual void ReportScore(const std::string& leaderboardId, int64_t score) = 0;
  virtual void ReportProgress(const std::string& achievementId, double percent) = 0;
  virtual void ShowLeaderboardUI() = 0;
  virtual void ShowAchievementsUI() = 0;

  static inline GameServicesSdk* current = nullptr;  // the run's client; null when none
};

}  // namespace sp
