// JGameServices: the player's game-services account — sign-in, the one
// leaderboard, the five achievements and the platform's two screens. The
// first SignIn of a run only configures the client; the sign-in itself
// follows one second later. A successful sign-in pays the facade's reward.
#pragma once

#include "engine/engine.h"
#include "platform/sdk/game_services_sdk.h"
#include "services/game_services_calls.h"

namespace sp {

class JGameServices : public ComponentOf<JGameServices>, public GameServicesCalls {
 public:
  static constexpr const char* kClassName = "JGameServices";
  static constexpr double kSignInDelay = 1.0;  // seconds between configuring and signing in

  static inline ComponentRef<JGameServices> instance;  // the live object; set in Created
  bool isInitialize = false;                           // the client has been configured

  void Created() override;
  void Destroyed() override;
  void Fields(FieldVisitor& v) override;

  void SignIn() override;
  bool IsConnected() override;
  void ShowLeaderBoard() override;
  void ShowAchivements() override;
  void SubmitScore(int score) override;
  void UnlockAchivements(int Ach_Index) override;
  void SignOut() {}  // kept for callers; no effect
  void ResetAllAchivements() {}

 private:
  Routine SignInLater();
  static GameServicesSdk* Sdk();  // logs once per run when there is none
};

}  // namespace sp
