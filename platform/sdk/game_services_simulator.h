// The game-services account's stand-in. A sign-in request opens the sign-in
// dialog, which stays open until it is answered (the window's buttons, or the
// driver); a signed-in player is signed in again without a dialog. It keeps
// the best reported score and the unlocked achievements for the run.
// Effects: {"kind":"sdk","sdk":"gs","call":...} for the client's set-up,
// {"kind":"sign_in_dialog","open":...} when the dialog opens and closes,
// {"kind":"leaderboard",...} and {"kind":"achievement",...} for reports and
// screens. Driver:
//   sdk gs signin ok|cancel|fail   answers the open sign-in dialog
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/game_services_sdk.h"

namespace sp {

class GameServicesSimulator : public GameServicesSdk {
 public:
  enum class Answer { Ok, Cancel, Fail };

  // A fresh simulator becomes GameServicesSdk::current and owns the driver
  // command. Once per fresh runtime.
  static void Install();
  static GameServicesSimulator* Installed();

  void Configure(const ClientConfig& config) override;
  void Authenticate(std::function<void(bool success)> done) override;
  bool IsAuthenticated() const override { return authenticated_; }
  void ReportScore(const std::string& leaderboardId, int64_t score) override;
  void ReportProgress(const std::string& achievementId, double percent) override;
  void ShowLeaderboardUI() override;
  void ShowAchievementsUI() override;

  bool DialogOpen() const { return !waiting_.empty(); }
  // Closes the dialog with that answer; false when no dialog is open.
  bool AnswerDialog(Answer answer);
  int64_t BestScore() const { return bestScore_; }
  const std::vector<std::string>& Unlocked() const { return unlocked_; }

  std::string Command(const std::string& args);  // "signin ok|cancel|fail"

 private:
  bool configured_ = false;
  bool authenticated_ = false;
  std::vector<std::function<void(bool)>> waiting_;  // requests the open dialog answers
  int64_t bestScore_ = 0;
  std::vector<std::string> unlocked_;  // in unlock order
};

}  // namespace sp
