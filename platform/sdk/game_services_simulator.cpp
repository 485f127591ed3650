// The stand-in game-services account: dialog, reports, screens, steering.
#include "platform/sdk/game_services_simulator.h"

#include <algorithm>
#include <utility>

#include "engine/runtime.h"
#include "platform/sdk/simulator_slot.h"

namespace sp {
namespace {

using Slot = SimulatorSlot<GameServicesSimulator, GameServicesSdk>;

// Hands an answer to the main loop, where every answer of the account arrives.
void Deliver(std::function<void(bool)> done, bool success) {
  // The callback is moved into the posted task, so it outlives the call that supplied it. A
  // request without a callback is allowed.
  PostToMainLoop([done = std::move(done), success] {
    if (done) done(success);
  });
}

}  // namespace

void GameServicesSimulator::Install() {
  Slot::Install("sdk gs", "no game-services simulator");
}

GameServicesSimulator* GameServicesSimulator::Installed() {
  return Slot::Installed();
}

// Only a whole, exact answer is taken. A valid answer with no dialog open is an error too, so a
// driver script notices that it came too early.
std::string GameServicesSimulator::Command(const std::string& args) {
  Answer answer;
  if (args == "signin ok")
    answer = Answer::Ok;
  else if (args == "signin cancel")
    answer = Answer::Cancel;
  else if (args == "signin fail")
    answer = Answer::Fail;
  else
    return "sdk gs takes signin ok|cancel|fail; got \"" + args + "\"";
  return AnswerDialog(answer) ? "" : "no sign-in dialog is open";
}

void GameServicesSimulator::Configure(const ClientConfig& config) {
  // Authenticate fails every request until this is set. Configuring again leaves the sign-in, the
  // scores and the unlocked achievements as they are.
  configured_ = true;
  EmitEffect({"sdk",
              {{"sdk", std::string("gs")},
               {"call", std::string("configure")},
               {"email", config.requestEmail},
               {"serverAuthCode", config.requestServerAuthCode},
               {"forceRefresh", config.forceRefresh},
               {"idToken", config.requestIdToken},
               {"debugLog", config.debugLog}}});
}

// A request ends in one of three ways: it fails when the client is not configured, succeeds when
// the player is already signed in, or waits in waiting_ until AnswerDialog. The caller gets its
// answer through Deliver in each case.
void GameServicesSimulator::Authenticate(std::function<void(bool success)> done) {
  EmitEffect({"sdk", {{"sdk", std::string("gs")}, {"call", std::string("authenticate")}}});
  if (!configured_) {
    Log("gs: sign-in before the client was configured; it fails");
    return Deliver(std::move(done), false);
  }
  if (authenticated_) return Deliver(std::move(done), true);  // silent, no dialog
  // The dialog is open exactly while waiting_ holds requests, so only the first one reports it as
  // opening. Later requests join the same dialog and share its answer.
  if (waiting_.empty()) EmitEffect({"sign_in_dialog", {{"open", true}}});
  waiting_.push_back(std::move(done));
}

bool GameServicesSimulator::AnswerDialog(Answer answer) {
  if (waiting_.empty()) return false;
  // Indexed by the value of Answer, so the order must follow the enum: Fail is 2 and gives "fail".
  static constexpr const char* kNames[] = {"ok", "cancel", "fail"};
  EmitEffect({"sign_in_dialog",
              {{"open", false}, {"answer", std::string(kNames[static_cast<int>(answer)])}}});
  // Requests wait only while the player is signed out, so a cancel or a failure here never ends an
  // existing sign-in.
  authenticated_ = answer == Answer::Ok;
  std::vector<std::function<void(bool)>> answered;
  // Emptying waiting_ first closes the dialog before the answers are delivered. A callback that
  // asks to sign in again after a cancel therefore opens a new dialog.
  answered.swap(waiting_);
  for (auto& done : answered) Deliver(std::move(done), authenticated_);
  return true;
}

void GameServicesSimulator::ReportScore(const std::string& leaderboardId, int64_t score) {
  // Counts only for a signed-in player and only upwards: reports of 50 and then 30 leave 50. The
  // best starts at 0, so a negative score does not change it. The effect goes out either way, with
  // "accepted" telling the two cases apart.
  if (authenticated_) bestScore_ = std::max(bestScore_, score);
  EmitEffect({"leaderboard",
              {{"call", std::string("report")},
               {"id", leaderboardId},
               {"score", score},
               {"accepted", authenticated_}}});
}

void GameServicesSimulator::ReportProgress(const std::string& achievementId, double percent) {
  const bool accepted = authenticated_;
  // An achievement unlocks at 100 percent or more, once: 99.9 does not unlock it, and a second
  // report of 100 adds no duplicate.
  if (accepted && percent >= 100.0 &&
      std::find(unlocked_.begin(), unlocked_.end(), achievementId) == unlocked_.end())
    unlocked_.push_back(achievementId);
  EmitEffect({"achievement",
              {{"call", std::string("report")},
               {"id", achievementId},
               {"progress", percent},
               {"accepted", accepted}}});
}

void GameServicesSimulator::ShowLeaderboardUI() {
  // Shows 0 when no score was accepted yet.
  EmitEffect({"leaderboard", {{"call", std::string("show")}, {"best", bestScore_}}});
}

void GameServicesSimulator::ShowAchievementsUI() {
  // Joined with commas in unlock order, as in "a,b"; empty when nothing is unlocked.
  std::string ids;
  for (const std::string& id : unlocked_) ids += (ids.empty() ? "" : ",") + id;
  EmitEffect({"achievement", {{"call", std::string("show")}, {"unlocked", ids}}});
}

}  // namespace sp
