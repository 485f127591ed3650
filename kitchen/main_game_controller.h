// MainGameController: runs one played level — clock, goal, lives, seating,
// the end of the game, the career prize and progress, and the continue and
// extra-lives offers. Owns the kitchen-wide state the other kitchen objects
// share (class-level fields below).
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace sp {

class MainGameController : public ComponentOf<MainGameController> {
 public:
  static constexpr const char* kClassName = "MainGameController";
  // What a watched video pays: seconds added by the continue, lives after the offer.
  static constexpr int kContinueSeconds = 60;
  static constexpr int kLivesAfterVideo = 3;

  // --- class-level state: set or cleared by Init, except the fixed values -----
  static inline ComponentRef<MainGameController> _instance;  // the running game's controller
  static inline bool canUseCandy = false;                    // candy may be given
  static inline std::string gameMode;                        // "CAREER" or "FREEPLAY"
  static inline int gameTime = 0;          // career: whole s left; free play: whole s played
  static inline int requiredBalance = 0;   // money goal
  static inline int globalTrashLoss = 15;  // fixed: money lost per trashed plate or burned piece
  static inline bool deliveryQueueIsFull = false;  // plate holds maxSlotState pieces or more
  static inline int deliveryQueueItems = 0;        // pieces on the serving plate
  static inline std::vector<int> deliveryQueueItemsContent;  // ingredient ids, bottom first
  static inline int totalMoneyMade = 0;                      // may go negative
  static inline bool gameIsFinished = false;  // ended, or an end panel awaits the player
  static inline int maxSlotState = 6;         // plate capacity

  // --- per-controller fields; "layout" ones are set by the scene only ----------
  int freeplayGoalBallance = 10000;             // layout
  int availableTime = 0;                        // career time limit, seconds; raised by a continue
  std::vector<TemplateRef> customers;           // layout: customer templates
  std::vector<bool> availableSeatForCustomers;  // layout length; true = free
  std::vector<Vec3> seatPositions;              // layout; only x matters for walking
  std::vector<ObjectRef> additionalItems;       // layout: entry i shown when upgrade i+1 is owned
  ObjectRef endGamePlane;                       // layout
  ObjectRef continueGamePlane;                  // layout: holds "ContinueGame" and "CloseBtnCon"
  ObjectRef adLivesPanel;                       // layout: holds "adLives" and "CloseBtnAd"
  ObjectRef endGameStatus;                      // layout: picture on the end panel
  std::vector<std::string> endGameTextures;     // layout: level complete, level failed
  ObjectRef nextButton;                         // layout
  std::string remainingTime;                    // clock text last shown
  int seconds = 0;
  int minutes = 0;
  int delay = 11;  // seconds between two arrivals
  bool canCreateNewCustomer = false;
  ObjectRef moneyText;     // layout
  ObjectRef missionText;   // layout
  ObjectRef timeText;      // layout
  ObjectRef lives;         // layout
  std::string timeEndSfx;  // layout: clip ids
  std::string winSfx;
  std::string loseSfx;
  int inCorrectOrderCount = 3;  // lives: wrong deliveries still allowed
  std::vector<int> freeSeatIndex;
  bool GameContinueShown = false;
  std::string watchType;  // "", "Lives" or "CointinueSec"

  // --- lifecycle ----------------------------------------------------------------
  void Created() override;  // Init
  void Started() override;  // the 2 s opening pause
  void Step() override;     // the frame step
  void Destroyed() override;
  void Fields(FieldVisitor& v) override;
  // "OnCallBackVideo", sent by the rewarded-video adapter when a video was
  // watched to the end.
  bool Message(std::string_view name) override;

  // --- operations -----------------------------------------------------------------
  void Init();
  void manageClock();
  void manageGuiTexts();
  bool monitorAvailableSeats();
  void createCustomer(int _seatIndex);
  Routine reactiveCustomerCreation();
  Routine checkGameWinState();
  void saveCareerProgress();
  void playNormalSfx(const std::string& _sfx);

  // End-of-game screen buttons.
  void ContinueGame();  // "ContinueGame"
  void AdLives();       // "adLives"
  void CloseAtAd();     // "CloseBtnCon" and "CloseBtnAd"

  void OnCallBackVideo();  // the "OnCallBackVideo" message
  void ContinueGameByWatch();
  void AdLivesByWatch();
  Routine ShowFailed();

  // Shows the class-level state in the dump under "MainGameController".
  static void RegisterClassState();

 private:
  Routine openingPause();
  void payCareerPrize();
  void showEndPicture(int index);
  static int storedTimeLimit();  // "careerAvailableTime", negative read as 0

  // The clock's whole seconds last written out, and that text: it changes
  // once a second, the frame runs fifty times.
  int clockShownFor_ = std::numeric_limits<int>::min();
  std::string clockText_;
};

}  // namespace sp
