// BigAd2017: the big promo ad. It downloads one picture of the configuration's
// big-ad game and shows it full screen and inside the news panel; the
// picture, the news picture and the news panel's button open its store link.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "promo/j_more_game_class.h"
#include "promo/sprite.h"
#include "services/big_ad_calls.h"

namespace sp {

class BigAd2017 : public ComponentOf<BigAd2017>, public BigAdCalls {
 public:
  static constexpr const char* kClassName = "BigAd2017";

  bool canShow = false;  // a picture is in place
  int maxCount = 6;      // big-ad games; 1 once the data is fetched
  std::vector<JMoreGameClass> fetchedList;
  std::vector<JMoreGameClass> _UnInstalledList;
  std::vector<ObjectRef> moreGamesTextues;  // one slot per big-ad game
  TemplateRef GuiTextuerHolder;             // texture slot; scene value
  std::string playMod;                      // infix of the picture name; scene value
  bool canclickable = false;                // the first close opens the store link; scene value
  ObjectRef bigAdPic;                       // scene value
  ObjectRef newsAdPic;                      // scene value
  ObjectRef checkNowNewsButton;             // scene value
  double requestTimeout = 10;               // seconds a picture may take; scene value

  void Initialize() override;
  void FetchData();
  Routine CreateBigAd();
  void AddImages();
  Routine LoadTextureSpecial(ObjectRef texture, std::string imglink, std::string imglink2);
  static void ConvertTextureToSprite(ObjectRef fromTexture, std::optional<Sprite>& toSprite);
  void ShowBigAd() override;
  static void OpenUrl(const std::string& _url);

  bool CanShow() override { return canShow; }
  bool CanClick() override { return canclickable; }

  void Fields(FieldVisitor& v) override;
};

}  // namespace sp
