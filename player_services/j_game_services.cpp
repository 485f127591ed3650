// Sign-in, reports and screens of the game-services account.
#include "player_services/j_game_services.h"

#include <string>

#include "services/config/j_ads.h"
#include "services/j_all_calls.h"
#include "services/service_registry.h"

namespace sp {

void JGameServices::Created() {
  instance = {self()};
}

void JGameServices::Destroyed() {
  if (instance.get() == this) instance = {};
}

void JGameServices::Fields(FieldVisitor& v) {
  v.Field("isInitialize", isInitialize);
}

GameServicesSdk* JGameServices::Sdk() {
  if (!GameServicesSdk::current)
    ServiceRegistry::NoteMissing("JGameServices", "the game-services client");
  return GameServicesSdk::current;
}

void JGameServices::SignIn() {
  GameServicesSdk* sdk = Sdk();
  if (!sdk) return;
  if (!isInitialize) {
    // The flag must be set before the routine starts. SignInLater calls SignIn again, and only the
    // set flag sends that call on to Authenticate; otherwise it would configure and wait over and
    // over. A further call made during the wait also authenticates directly.
    isInitialize = true;
    sdk->Configure({.requestEmail = true,
                    .requestServerAuthCode = true,
                    .forceRefresh = false,
                    .requestIdToken = true,
                    .debugLog = true});
    StartRoutine(SignInLater());
    return;
  }
  sdk->Authenticate([](bool success) {
    if (!success) return;
    // The facade is looked up when the answer arrives, so one that has gone by then is skipped.
    if (JAllCalls* calls = JAllCalls::instance.get()) calls->CallBackSignInAtlas();
  });
}

Routine JGameServices::SignInLater() {
  co_await WaitSeconds{kSignInDelay};
  SignIn();
}

bool JGameServices::IsConnected() {
  GameServicesSdk* sdk = Sdk();
  return sdk && sdk->IsAuthenticated();
}

void JGameServices::ShowLeaderBoard() {
  if (GameServicesSdk* sdk = Sdk()) sdk->ShowLeaderboardUI();
}

void JGameServices::ShowAchivements() {
  if (GameServicesSdk* sdk = Sdk()) sdk->ShowAchievementsUI();
}

void JGameServices::SubmitScore(int score) {
  // IsConnected is true only when the client exists, which is why the next line uses Sdk() without
  // a null test.
  if (!IsConnected()) return;
  Sdk()->ReportScore(JAds::atlasLeaderBoardAndroidID(), score);
}

void JGameServices::UnlockAchivements(int Ach_Index) {
  const auto& ids = JAds::atlasAchievementIDs();
  // Indexes count from zero: with five ids, 0 to 4 are reported, while -1 and 5 are ignored.
  if (!IsConnected() || Ach_Index < 0 || Ach_Index >= static_cast<int>(ids.size())) return;
  Sdk()->ReportProgress(ids[static_cast<size_t>(Ach_Index)], 100.0);
}

}  // namespace sp
