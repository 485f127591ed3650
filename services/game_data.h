// The game's persistent data: the preference keys every screen shares, their
// value conventions, and the services layer's coin balance.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/engine.h"

namespace sp {

// Keys are global to the app; every accessor reads or writes the store at the
// moment it is called (nothing is cached). Integer flags are set when 1, text
// flags when the exact text "true". Composite keys are a word followed by a
// decimal number, no separator: "careerProduct_" + 0 is "careerProduct_0".
//
// Date-times are stored as local wall-clock text in the one form of
// engine/date_time.h, "YYYY-MM-DD HH:MM:SS" (24-hour, zero-padded), which
// round-trips to the second: FormatDateTime to write, ParseDateTime to read.
class GameData : public ComponentOf<GameData> {
 public:
  static constexpr const char* kClassName = "GameData";

  // --- keys of play and progress ---------------------------------------------
  static constexpr const char* kFirstTime = "FirstTime";
  static constexpr const char* kPlayerMoney = "PlayerMoney";
  static constexpr const char* kGameMode = "gameMode";  // "FREEPLAY" or "CAREER"
  static constexpr const char* kCareerLevelID = "careerLevelID";
  static constexpr const char* kCareerPrize = "careerPrize";
  static constexpr const char* kCareerGoalBallance = "careerGoalBallance";
  static constexpr const char* kCareerAvailableTime = "careerAvailableTime";  // seconds
  static constexpr const char* kAvailableProducts = "availableProducts";
  static constexpr const char* kCareerProductWord = "careerProduct_";  // + 0 .. n-1
  static constexpr const char* kCanUseCandy = "canUseCandy";
  static constexpr const char* kUserLevelAdvance = "userLevelAdvance";
  static constexpr const char* kShopItemWord = "shopItem-";  // + 1, 2, 3
  static constexpr const char* kLevel = "Level";
  static constexpr const char* kOnTimeAdd = "OnTimeAdd";

  // --- keys of consent, rewards and reminders ---------------------------------
  static constexpr const char* kIsPrivacyAccept = "IsPrivacyAccept";
  static constexpr const char* kIsSignInAtlasCreditGet = "IsSignInAtlasCreditGet";
  static constexpr const char* kIsSubscribeChannel = "IsSubscribeChannel";
  static constexpr const char* kIsWhatsAppGroupCreditGet = "IsWhatsAppGroupCreditGet";
  static constexpr const char* kIsWhatsAppNormalCreditGet = "IsWhatsAppNormalCreditGet";
  static constexpr const char* kIsSignInFacebookCreditGet = "IsSignInFacebookCreditGet";
  static constexpr const char* kCoins = "Coins";
  static constexpr const char* kGameDay = "GameDay";  // 1 to 4; readers pass 1
  static constexpr const char* kIsNotificationSet = "IsNotificationSet";
  static constexpr const char* kIsFirstTimeNo = "IsFirstTimeNo";

  // --- keys of the player's settings and first sights ---------------------------
  static constexpr const char* kSound = "Sound";  // sound effects: "On" or "Off"
  static constexpr const char* kMusic = "Music";  // background tune: "On" or "Off"
  static constexpr const char* kOn = "On";
  static constexpr const char* kOff = "Off";
  static constexpr const char* kSoundVolume = "soundVolume";  // percent, 0 to 100
  static constexpr const char* kMusicVolume = "musicVolume";  // percent, 0 to 100
  static constexpr const char* kFullScreen = "fullScreen";    // int flag
  // Seconds left at a win for two and for three stars, in the level record.
  static constexpr const char* kCareerTwoStarSeconds = "careerTwoStarSeconds";
  static constexpr const char* kCareerThreeStarSeconds = "careerThreeStarSeconds";
  static constexpr const char* kCareerStarsWord = "careerStars_";       // + level id: best, 1 to 3
  static constexpr const char* kBalancesNoteSeen = "balancesNoteSeen";  // int flag
  // + a tip's name ("firstOrder", "drink", "coffee", "candy", "burned"): int flag
  static constexpr const char* kTipSeenWord = "tipSeen_";

  // --- mode texts --------------------------------------------------------------
  static constexpr const char* kFreeplay = "FREEPLAY";
  static constexpr const char* kCareer = "CAREER";

  // Multiplier of daily-reward coins; process-wide, never persisted, never changed.
  static inline int vipBonus = 1;

  static int GetCoins();  // "Coins", 0 when absent
  static void SetCoins(int coins);

  // Composite keys.
  static std::string CareerProductKey(int index);  // "careerProduct_" + index
  static std::string ShopItemKey(int number);      // "shopItem-" + number
  // Value conventions.
  static bool IsIntFlagSet(const std::string& key);   // holds 1
  static bool IsTextFlagSet(const std::string& key);  // holds exactly "true"
  static void SetDateTime(const std::string& key, int64_t seconds);
  // Empty when the key is absent or its text is not a date-time.
  static std::optional<int64_t> GetDateTime(const std::string& key);

  static void RegisterClassState();  // vipBonus in the dump
};

}  // namespace sp
