// SmallAd2017: the small promo ad. It shows the first promoted game's icon
// once the list has it, and a randomly drawn game's icon (possibly the same)
// each time the ad pages are hidden; a tap opens that game's store link.
#pragma once

#include <optional>
#include <string>

#include "engine/engine.h"
#include "promo/sprite.h"
#include "services/small_ad_calls.h"

namespace sp {

class SmallAd2017 : public ComponentOf<SmallAd2017>, public SmallAdCalls {
 public:
  static constexpr const char* kClassName = "SmallAd2017";

  static inline ComponentRef<SmallAd2017> instance;  // set in Created

  bool canShow = false;          // a picture is in place
  int currentMoreGameCount = 0;  // shown games of the list when the first picture came
  ObjectRef adPic;               // the picture, with its button; scene value

  void SetPics(const std::optional<Sprite>& newSprite, const std::string& urlToOpen);
  void GetANewPic();
  void Close() { GetANewPic(); }
  void DeTween() override { GetANewPic(); }
  static void OpenUrl(const std::string& _url);

  bool CanShow() override { return canShow; }
  ObjectRef AdPicture() override { return adPic; }

  void Created() override;
  void Destroyed() override;
  void Fields(FieldVisitor& v) override;

  static void RegisterClassState();  // statics.SmallAd2017 in the dump

 private:
  void ShowGame(const std::optional<Sprite>& sprite, const std::string& url);
  std::string shownUrl_;  // the link the picture opens now
};

}  // namespace sp
