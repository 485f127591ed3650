// The game controller: one played level from creation to its end.
#include "kitchen/main_game_controller.h"

#include <cmath>
#include <cstdio>

#include "flow/common/play_sfx.h"
#include "kitchen/customer_controller.h"
#include "services/game_data.h"
#include "services/j_ads_bridge.h"
#include "services/progress_reports.h"

namespace sp {
namespace {

constexpr int kFrameRate = 50;        // also scales the customers' patience drain
constexpr double kOpeningPause = 2;   // seconds before the first customer
constexpr double kLoseClipDelay = 2;  // seconds between the end panel and the lose clip
constexpr Vec3 kCustomerEntry{-11, 0.8f, 0.2f};
const std::pair<float, float> kEndAdDelay{0.45f, 0.45f};
constexpr int kLevelComplete = 0;  // index in endGameTextures
constexpr int kLevelFailed = 1;

// Does nothing when the display is empty or carries no label, so a scene that leaves out a text
// object still plays.
void ShowText(ObjectRef display, const std::string& text) {
  if (display && display->label) display->label->text = text;
}

}  // namespace

// --- lifecycle -------------------------------------------------------------------

void MainGameController::Created() {
  // PauseManager::act reaches this controller through the pointer when an end panel button is
  // tapped.
  _instance = {self()};
  Init();
}

// Init has left canCreateNewCustomer false, so no customer can be seated until this routine has
// finished waiting.
void MainGameController::Started() {
  StartRoutine(openingPause());
}

void MainGameController::Destroyed() {
  // A newer controller may already have put itself here in its own Created. Clearing without the
  // comparison would then cut the running game off from its buttons.
  if (_instance.get() == this) _instance = {};
}

// Brings the class-level state back to a starting position. Those fields outlive any one
// controller, so without this a reloaded level would begin with the last one's money, plate
// contents and finished flag. Lives, GameContinueShown and watchType are not touched here: they
// belong to the object and start from their defaults in the header.
void MainGameController::Init() {
  SetTargetFrameRate(kFrameRate);

  maxSlotState = 6;
  deliveryQueueIsFull = false;
  deliveryQueueItems = 0;
  deliveryQueueItemsContent.clear();
  totalMoneyMade = 0;
  gameIsFinished = false;

  SetActive(nextButton, false);
  seconds = 0;
  minutes = 0;
  canCreateNewCustomer = false;
  delay = 11;
  // Keeps the length given by the layout and marks each seat free.
  availableSeatForCustomers.assign(availableSeatForCustomers.size(), true);

  // Shop keys count from 1 and the list from 0, so entry 0 follows the key for item 1. An absent
  // key reads as 0 and hides the item.
  for (size_t i = 0; i < additionalItems.size(); ++i)
    SetActive(additionalItems[i],
              Prefs().GetInt(GameData::ShopItemKey(static_cast<int>(i) + 1), 0) == 1);

  PrefStore& prefs = Prefs();
  gameMode =
      prefs.HasKey(GameData::kGameMode) ? prefs.GetText(GameData::kGameMode) : GameData::kFreeplay;
  if (gameMode != GameData::kCareer && gameMode != GameData::kFreeplay) {
    Log("gameMode \"" + gameMode + "\" is neither CAREER nor FREEPLAY; playing FREEPLAY");
    gameMode = GameData::kFreeplay;
  }

  // Free play takes its goal from the layout and leaves here, so the career values in the store
  // below are not read. Its gameTime counts up from 0, where the career one counts down from the
  // limit.
  if (gameMode == GameData::kFreeplay) {
    requiredBalance = freeplayGoalBallance;
    gameTime = 0;
    Log("GameTime" + std::to_string(gameTime));
    canUseCandy = true;
    return;
  }
  requiredBalance = prefs.GetInt(GameData::kCareerGoalBallance, 0);
  if (requiredBalance <= 0) {
    Log("careerGoalBallance " + std::to_string(requiredBalance) +
        " is not above 0; the goal is 1 so the level is won by earning");
    requiredBalance = 1;
  }
  availableTime = storedTimeLimit();
  // Set ahead of the first manageClock, so anything that reads the clock before then sees the full
  // limit and not the last level's value.
  gameTime = availableTime;
  canUseCandy = prefs.GetInt(GameData::kCanUseCandy, 0) == 1;
}

// Reads the store each time and leaves availableTime alone, so a continue can start again from the
// level's own limit.
int MainGameController::storedTimeLimit() {
  const int stored = Prefs().GetInt(GameData::kCareerAvailableTime, 0);
  if (stored >= 0) return stored;
  Log("careerAvailableTime " + std::to_string(stored) + " is negative; using 0");
  return 0;
}

Routine MainGameController::openingPause() {
  co_await WaitSeconds{kOpeningPause};
  canCreateNewCustomer = true;
}

// The order matters. The plate flag is brought up to date first, then the clock, because the end
// check judges time by the gameTime that manageClock has just written. Once the game is finished
// the clock and texts stay as they were and no customer is made, but the plate flag is still
// refreshed.
void MainGameController::Step() {
  deliveryQueueIsFull = deliveryQueueItems >= maxSlotState;
  if (!gameIsFinished) {
    manageClock();
    manageGuiTexts();
    // Started anew on each running frame. The check sets gameIsFinished before its one wait, so
    // the frames that pass during that wait do not start a second ending.
    StartRoutine(checkGameWinState());
  }
  if (canCreateNewCustomer && !gameIsFinished && monitorAvailableSeats())
    createCustomer(freeSeatIndex[RandomRange(0, static_cast<int>(freeSeatIndex.size()))]);
}

// --- clock and texts ---------------------------------------------------------------

void MainGameController::manageClock() {
  const double t = TimeSinceSceneLoad();
  // The end test uses the truncated value, the display the rounded-up one: a
  // career clock frozen at its end reads 00 : 01.
  const double shown = gameMode == GameData::kCareer ? availableTime - t : t;
  // With a limit of 120 and t at 119.02, shown is 0.98: gameTime becomes 0, which counts as time
  // up, while c is 1.
  gameTime = SaturatedInt(shown);
  const int c = SaturatedInt(std::ceil(shown));
  // For example, c = 125 gives 2 minutes and 5 seconds, written as 02 : 05.
  seconds = c % 60;
  minutes = c / 60;
  // clockShownFor_ starts at the lowest int, so the first frame writes the text even when the
  // clock stands at 0.
  if (c != clockShownFor_) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d : %02d", minutes, seconds);
    clockText_ = text;
    clockShownFor_ = c;
  }
  remainingTime = clockText_;
  ShowText(timeText, remainingTime);
}

// The sign is put before the number as it is, so a total of -15 after a trashed plate reads $-15.
void MainGameController::manageGuiTexts() {
  ShowText(moneyText, "$" + std::to_string(totalMoneyMade));
  ShowText(missionText, "$" + std::to_string(requiredBalance));
}

// --- seating ---------------------------------------------------------------------------

bool MainGameController::monitorAvailableSeats() {
  // Rebuilt from nothing on each call, so it holds no seat taken since the last one. Seats free,
  // taken, free give 0 and 2. Step draws from this list only after a true result, which means it
  // has at least one entry.
  freeSeatIndex.clear();
  for (size_t i = 0; i < availableSeatForCustomers.size(); ++i)
    if (availableSeatForCustomers[i]) freeSeatIndex.push_back(static_cast<int>(i));
  return !freeSeatIndex.empty();
}

void MainGameController::createCustomer(int _seatIndex) {
  // The flag is cleared and the next wait started before anything is checked. An attempt that
  // fails below therefore costs a full delay, where otherwise Step would try again, and log again,
  // on every frame.
  canCreateNewCustomer = false;
  StartRoutine(reactiveCustomerCreation());
  if (customers.empty()) {
    Log("createCustomer: the controller has no customer templates; nobody comes");
    return;
  }
  const auto seat = static_cast<size_t>(_seatIndex);
  // Both lists are checked because each gets its length from the layout and they may differ. The
  // sign is tested on the int, since a negative index turns into a huge number in the cast.
  if (_seatIndex < 0 || seat >= availableSeatForCustomers.size() || seat >= seatPositions.size()) {
    Log("createCustomer: seat " + std::to_string(_seatIndex) + " is not one of the " +
        std::to_string(seatPositions.size()) + " seat positions; nobody comes");
    return;
  }
  const TemplateRef& customer = customers[RandomRange(0, static_cast<int>(customers.size()))];
  if (!customer) {
    Log("createCustomer: an empty customer template; nobody comes");
    return;
  }
  // Taken only after the checks have passed, so an attempt that returned early leaves the seat
  // free.
  availableSeatForCustomers[seat] = false;
  // The pictures face the camera already, so the model's half turn has no
  // counterpart here.
  ObjectRef created = Instantiate(*customer, kCustomerEntry);
  if (auto* c = created ? created->GetComponent<CustomerController>() : nullptr) {
    c->mySeat = _seatIndex;
    c->destination = seatPositions[seat];
  }
}

// With the opening pause of 2 seconds and a delay of 11, arrivals fall at about 2, 13 and 24
// seconds as long as a seat is free. With all seats taken the flag stays true, and the next
// customer comes as soon as one is freed.
Routine MainGameController::reactiveCustomerCreation() {
  co_await WaitSeconds{static_cast<double>(delay)};
  canCreateNewCustomer = true;
}

// --- the end of the game -----------------------------------------------------------

Routine MainGameController::checkGameWinState() {
  if (gameIsFinished) co_return;
  const bool career = gameMode == GameData::kCareer;

  // Lives count in career only. The zero time scale holds the level behind the panel until
  // AdLivesByWatch sets it back to 1.
  if (career && inCorrectOrderCount <= 0) {
    Log("Game Over");
    gameIsFinished = true;
    SetActive(adLivesPanel, true);
    playNormalSfx(timeEndSfx);
    SetTimeScale(0);
  }

  if (career && gameTime <= 0 && totalMoneyMade < requiredBalance) {
    Log("Time is up! You have failed :(");
    gameIsFinished = true;
    // The continue is offered once per controller. The flag is set when the offer appears, not
    // when it is accepted, so a second time-up after a watched video goes straight to the failed
    // panel below.
    if (!GameContinueShown) {
      SetActive(continueGamePlane, true);
      playNormalSfx(timeEndSfx);
      SetTimeScale(0);
      GameContinueShown = true;
      co_return;
    }
    SetActive(endGamePlane, true);
    JAdsBridge::ShowAdAt("levelFail", kEndAdDelay);
    showEndPicture(kLevelFailed);
    playNormalSfx(timeEndSfx);
    co_await WaitSeconds{kLoseClipDelay};
    playNormalSfx(loseSfx);
    co_return;
  }

  // The goal met on the frame the truncated clock first reaches 0 wins: the
  // money came in while the clock still read 00 : 01, and time-up (which
  // needs money below the goal) cannot have fired on this frame.
  if (career && gameTime >= 0 && totalMoneyMade >= requiredBalance) {
    // One step of the store: another copy of the game on the same save cannot write between
    // the reads and the writes.
    Prefs().Transact([this] {
      saveCareerProgress();
      payCareerPrize();
    });
    ProgressReports::CareerWon();
    Log("Wow, You beat the level! :)");
    // This also keeps the prize to a single payment: from the next frame on, Step no longer starts
    // the check.
    gameIsFinished = true;
    SetActive(endGamePlane, true);
    JAdsBridge::ShowAdAt("levelCom", kEndAdDelay);
    showEndPicture(kLevelComplete);
    playNormalSfx(winSfx);
    SetActive(nextButton, true);
    co_return;
  }

  if (gameMode == GameData::kFreeplay && totalMoneyMade >= requiredBalance) {
    Log("Wow, You beat the goal in freeplay mode. But You can continue... :)");
    playNormalSfx(winSfx);
  }
}

// Moves progress by one step, and only when the level played lies beyond it. With progress 3,
// winning level 5 stores 4, while winning level 3 again changes nothing.
void MainGameController::saveCareerProgress() {
  PrefStore& prefs = Prefs();
  const int advance = prefs.GetInt(GameData::kUserLevelAdvance, 0);
  if (advance < prefs.GetInt(GameData::kCareerLevelID, 0))
    prefs.SetInt(GameData::kUserLevelAdvance, advance + 1);
}

// Runs after saveCareerProgress, so a negative prize leaves the balance alone but the progress
// still counts. An absent prize reads as 0.
void MainGameController::payCareerPrize() {
  PrefStore& prefs = Prefs();
  const int prize = prefs.GetInt(GameData::kCareerPrize, 0);
  if (prize < 0) {
    Log("careerPrize " + std::to_string(prize) + " is negative; no prize paid");
    return;
  }
  // Saturates rather than wrapping round to a negative balance.
  prefs.SetInt(GameData::kPlayerMoney,
               SaturatingAdd(prefs.GetInt(GameData::kPlayerMoney, 0), prize));
}

// An index outside the texture list leaves the present picture in place.
void MainGameController::showEndPicture(int index) {
  const auto i = static_cast<size_t>(index);
  if (endGameStatus && endGameStatus->look && i < endGameTextures.size())
    endGameStatus->look->picture = endGameTextures[i];
}

void MainGameController::playNormalSfx(const std::string& _sfx) {
  PlaySfx(gameObject(), _sfx);
}

// --- continue and extra lives ----------------------------------------------------

void MainGameController::ContinueGame() {
  // The video callback does not say which offer it pays for, so the request is remembered here.
  // The text must match the one compared in OnCallBackVideo, spelling included.
  watchType = "CointinueSec";
  JAdsBridge::ShowRewardVideo();
}

void MainGameController::AdLives() {
  watchType = "Lives";
  JAdsBridge::ShowRewardVideo();
}

// Declining either offer ends the level. gameIsFinished is still true from the moment the offer
// came up, so Step does not run the end check again.
void MainGameController::CloseAtAd() {
  StartRoutine(ShowFailed());
}

bool MainGameController::Message(std::string_view name) {
  if (name != "OnCallBackVideo") return false;
  OnCallBackVideo();
  return true;
}

void MainGameController::OnCallBackVideo() {
  // What the reward is for, as seen from outside ("" when nothing was asked).
  EmitEffect({"video_reward", {{"watchType", watchType}}});
  if (watchType == "CointinueSec") {
    ContinueGameByWatch();
    // Cleared once paid, so a repeated callback with no new request gives nothing.
    watchType = "";
  } else if (watchType == "Lives") {
    AdLivesByWatch();
    watchType = "";
  }
}

// The clock keeps counting from the scene load, so the added time goes on the limit. A stored
// limit of 120 becomes 180, and with 119 seconds gone 61 are left. Clearing gameIsFinished lets
// Step run the clock and the end check again.
void MainGameController::ContinueGameByWatch() {
  gameIsFinished = false;
  const int stored = storedTimeLimit();
  // Saturates: a limit near the top of int would wrap round to a negative one.
  availableTime = SaturatingAdd(stored, kContinueSeconds);
  SetTimeScale(1);
  SetActive(continueGamePlane, false);
  Log("availableTime" + std::to_string(availableTime));
  Log("careerAvailableTime" + std::to_string(stored));
}

void MainGameController::AdLivesByWatch() {
  gameIsFinished = false;
  // Must be above 0 before the game runs on, or the next end check would bring the panel straight
  // back.
  inCorrectOrderCount = kLivesAfterVideo;
  SetActive(adLivesPanel, false);
  // Written here because manageGuiTexts refreshes only the money and the goal.
  ShowText(lives, std::to_string(kLivesAfterVideo));
  SetTimeScale(1);
}

// One routine serves the close buttons of both offers, so it hides both panels without asking
// which was open.
Routine MainGameController::ShowFailed() {
  SetActive(adLivesPanel, false);
  SetActive(continueGamePlane, false);
  JAdsBridge::ShowAdAt("levelFail", kEndAdDelay);
  SetActive(endGamePlane, true);
  showEndPicture(kLevelFailed);
  playNormalSfx(timeEndSfx);
  co_await WaitSeconds{kLoseClipDelay};
  playNormalSfx(loseSfx);
}

// --- inspection --------------------------------------------------------------------

void MainGameController::Fields(FieldVisitor& v) {
  v.Field("freeplayGoalBallance", freeplayGoalBallance);
  v.Field("availableTime", availableTime);
  v.Field("customers", customers);
  // Shown as 0/1 (the visitor has no bool list); a set writes back.
  std::vector<int> seats(availableSeatForCustomers.begin(), availableSeatForCustomers.end());
  v.Field("availableSeatForCustomers", seats);
  availableSeatForCustomers.assign(seats.begin(), seats.end());
  // Each position is listed under its own name, such as seatPositions[0], and the number of seats
  // cannot be changed from here.
  for (size_t i = 0; i < seatPositions.size(); ++i)
    v.Field("seatPositions[" + std::to_string(i) + "]", seatPositions[i]);
  v.Field("additionalItems", additionalItems);
  v.Field("endGamePlane", endGamePlane);
  v.Field("continueGamePlane", continueGamePlane);
  v.Field("adLivesPanel", adLivesPanel);
  v.Field("endGameStatus", endGameStatus);
  v.Field("endGameTextures", endGameTextures);
  v.Field("nextButton", nextButton);
  // A value set here for the clock text, seconds or minutes lasts only until the next manageClock,
  // which writes all three again.
  v.Field("remainingTime", remainingTime);
  v.Field("seconds", seconds);
  v.Field("minutes", minutes);
  v.Field("delay", delay);
  v.Field("canCreateNewCustomer", canCreateNewCustomer);
  v.Field("moneyText", moneyText);
  v.Field("missionText", missionText);
  v.Field("timeText", timeText);
  v.Field("lives", lives);
  v.Field("timeEndSfx", timeEndSfx);
  v.Field("winSfx", winSfx);
  v.Field("loseSfx", loseSfx);
  v.Field("inCorrectOrderCount", inCorrectOrderCount);
  v.Field("freeSeatIndex", freeSeatIndex);
  v.Field("GameContinueShown", GameContinueShown);
  v.Field("watchType", watchType);
}

void MainGameController::RegisterClassState() {
  RegisterStatics(kClassName, [](FieldVisitor& v) {
    v.Field("_instance", _instance.object);
    v.Field("canUseCandy", canUseCandy);
    v.Field("gameMode", gameMode);
    v.Field("gameTime", gameTime);
    v.Field("requiredBalance", requiredBalance);
    v.Field("globalTrashLoss", globalTrashLoss);
    v.Field("deliveryQueueIsFull", deliveryQueueIsFull);
    v.Field("deliveryQueueItems", deliveryQueueItems);
    v.Field("deliveryQueueItemsContent", deliveryQueueItemsContent);
    v.Field("totalMoneyMade", totalMoneyMade);
    v.Field("gameIsFinished", gameIsFinished);
    v.Field("maxSlotState", maxSlotState);
  });
}

}  // namespace sp
