// What the facade asks of the game-services account (JGameServices implements it).
#pragma once

namespace sp {

class GameServicesCalls {
 public:
  virtual ~GameServicesCalls() = default;
  virtual void SignIn() = 0;
  virtual bool IsConnected() = 0;
  virtual void ShowLeaderBoard() = 0;
  virtual void ShowAchivements() = 0;
  virtual void SubmitScore(int score) = 0;
  virtual void UnlockAchivements(int n) = 0;  // n indexes JAds::atlasAchievementIDs()
};

}  // namespace sp
