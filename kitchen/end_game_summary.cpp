// Filling in the end panel.
#include "kitchen/end_game_summary.h"

#include <string>

#include "flow/career_stars.h"
#include "kitchen/main_game_controller.h"
#include "services/game_data.h"

namespace sp {
namespace {

// Chooses once, when the panel starts, between a win and a failure summary, and writes the outcome
// into the panel's label, stars and buttons. Money, goal and mode come from the static state of
// MainGameController, the level and prize from the preferences, and the star count from
// CareerStars, which is also handed the result to record. Absent objects are skipped, so a partial
// layout still shows what it has.
void ShowText(ObjectRef object, const std::string& text) {
  if (object && object->label) object->label->text = text;
}

std::string MoneyAgainstGoal() {
  return "Money made $" + std::to_string(MainGameController::totalMoneyMade) + " of $" +
         std::to_string(MainGameController::requiredBalance);
}

}  // namespace

void EndGameSummary::Started() {
  // Reaching the goal exactly wins: $200 of $200 passes. Outside career mode the money is not
  // compared.
  const bool won = MainGameController::gameMode == GameData::kCareer &&
                   MainGameController::totalMoneyMade >= MainGameController::requiredBalance;
  if (won)
    showWin();
  else
    showFailure();
}

void EndGameSummary::showWin() {
  const MainGameController* game = MainGameController::_instance.get();
  const int secondsLeft = MainGameController::gameTime;
  const int earned = CareerStars::ForRunningLevel(secondsLeft);
  CareerStars::Record(Prefs().GetInt(GameData::kCareerLevelID, 0), earned);
  for (size_t i = 0; i < stars.size(); ++i)
    if (GameObject* star = stars[i].get()) {
      star->SetActive(true);
      // With 2 earned, indexes 0 and 1 get the earned tint and index 2 the other, so unearned
      // stars stay visible.
      if (star->look) star->look->color = CareerStars::Tint(static_cast<int>(i) < earned);
    }
  ShowText(summary, MoneyAgainstGoal() + "\nPrize paid $" +
                        std::to_string(Prefs().GetInt(GameData::kCareerPrize, 0)) +
                        "   Time left " + (game ? game->remainingTime : std::string()));
}

void EndGameSummary::showFailure() {
  for (ObjectRef star : stars)
    if (star) star->SetActive(false);
  const MainGameController* game = MainGameController::_instance.get();
  // The count is of what is left: zero or below means out of lives. Without a game instance the
  // time message is used.
  const bool outOfLives = game && game->inCorrectOrderCount <= 0;
  ShowText(summary, std::string(outOfLives ? "Out of lives: three wrong orders"
                                           : "Time is up before the goal") +
                        "\n" + MoneyAgainstGoal());
  // No Next after a failure: the two buttons left close up in the middle.
  if (restartButton) restartButton->localPosition.x = -pairOffset;
  if (menuButton) menuButton->localPosition.x = pairOffset;
}

void EndGameSummary::Fields(FieldVisitor& v) {
  v.Field("summary", summary);
  v.Field("stars", stars);
  v.Field("restartButton", restartButton);
  v.Field("menuButton", menuButton);
  v.Field("pairOffset", pairOffset);
}

}  // namespace sp
