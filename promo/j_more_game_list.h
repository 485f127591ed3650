// JMoreGameList: the more-games feed and list page. It turns the promoted
// games of the remote configuration into entries, downloads their pictures
// into texture slots (the icons strictly one after another), then puts the
// feature picture, the exit picture, the more-games icons and the second
// exit page's tiles on screen with their store links, and raises the
// readiness flags the ad display handler reads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "promo/j_more_game_class.h"
#include "promo/sprite.h"
#include "services/more_game_list_calls.h"

namespace sp {

class JMoreGameList : public ComponentOf<JMoreGameList>, public MoreGameListCalls {
 public:
  static constexpr const char* kClassName = "JMoreGameList";

  static inline ComponentRef<JMoreGameList> instance;  // set in Created

  // --- feed -------------------------------------------------------------------
  int noOfMoreGames = 5;    // after FetchData: records of moreGameList, control record included
  std::string images_Link;  // image base address, ends in "/"
  std::vector<JMoreGameClass> fetchedList;       // the promoted games, in record order
  std::vector<JMoreGameClass> _UnInstalledList;  // the games shown
  JMoreGameClass fetchedFeatureGame;
  JMoreGameClass fetchedExitGame;
  std::vector<ObjectRef> moreGamesTextues;  // one slot per shown game
  ObjectRef featureTexture;
  ObjectRef exitTexture;
  std::string featureMarketUrl;
  std::string exitMarketUrl;
  TemplateRef GuiTextuerHolder;              // texture slot; scene value
  bool isFeatureGameAlreadyInsatll = false;  // scene value
  bool isExitGameAlreadyInsatll = false;     // scene value
  double requestTimeout = 10;                // seconds a picture may take; scene value

  // --- list page ----------------------------------------------------------------
  std::vector<std::optional<Sprite>> moreGameSprite;  // one per shown game
  ObjectRef featureSprite;                            // scene value
  ObjectRef exitSprite;                               // scene value
  std::vector<ObjectRef> moreGameIcons;               // icon places, display order; scene value
  std::vector<ObjectRef> exitPics;      // four tiles of the second exit page; scene value
  std::vector<ObjectRef> downloadPics;  // four buttons under them; scene value
  bool isFeaturePicReady = false;
  bool isExitPicReady = false;
  bool isMoreGameReady = false;

  void Created() override;
  void Destroyed() override;
  void Fields(FieldVisitor& v) override;

  // --- feed -------------------------------------------------------------------
  void FetchData() override;
  Routine CreateFeatureImage();
  Routine CreateExitImage();
  Routine CreateMoreGames();
  Routine LoadTexture(ObjectRef texture, std::string imglink);
  Routine LoadTextureSpecial(ObjectRef texture, std::string imglink, std::string imglink2);

  // --- list page ----------------------------------------------------------------
  void SetFeaturePic();
  void SetExitPic();
  void AddToScroller();
  void SetExitPage2Pics(int currentPic, const std::optional<Sprite>& newSprite,
                        const std::string& urlToOpen);
  static void ConvertTextureToSprite(ObjectRef fromTexture, std::optional<Sprite>& toSprite);
  static void OpenUrl(const std::string& _url);

  bool IsExitPicReady() override { return isExitPicReady; }
  bool IsMoreGameReady() override { return isMoreGameReady; }

  static void RegisterClassState();  // statics.JMoreGameList in the dump

 private:
  // CreateFeatureImage and CreateExitImage: one picture, with the icon as
  // its fallback, into a fresh slot.
  Routine CreatePicture(bool exit);
  // SetFeaturePic and SetExitPic.
  void SetPicture(bool exit);
  // Every image an icon may be shown in: the list's places, the second exit
  // page's tiles and the small promo ad.
  std::vector<ObjectRef> IconPlaces() const;
};

}  // namespace sp
