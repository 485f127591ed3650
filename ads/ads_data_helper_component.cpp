// The configuration holder on the services object.
#include "ads/ads_data_helper_component.h"

#include <utility>

#include "ads/j_ad_controller.h"

namespace sp {
namespace {

// Keeps the parsed configuration on a component and makes it reachable through one shared
// instance. Created registers the component, Destroyed takes it back, and Data hands out the
// parsed values while it is registered. Initialize passes the text and the app's version to
// AdsDataHelper, logs what took defaults, and disables the ad controller when the version is
// listed. Fields shows both the parsed values and the raw section texts to a visitor.
constexpr size_t kReasonsLogged = 3;  // the rest are counted, not listed

void VisitGame(FieldVisitor& v, const std::string& name, MoreGameDetail& game) {
  v.Field(name + ".comId", game.comId);
  v.Field(name + ".appId", game.appId);
  v.Field(name + ".url", game.url);
  v.Field(name + ".extraImageName", game.extraImageName);
  v.Field(name + ".showAds", game.showAds);
}

}  // namespace

AdsDataHelper* AdsDataHelperComponent::Data() {
  AdsDataHelperComponent* holder = instance.get();
  // Null while no component is registered, so callers must test it. The pointer leads into the
  // component itself and should not be kept beyond its life.
  return holder ? &holder->data : nullptr;
}

void AdsDataHelperComponent::Created() {
  // A later component replaces an earlier one as the shared instance.
  instance = {self()};
}

void AdsDataHelperComponent::Destroyed() {
  // Only the registered component clears the slot. If another one was created in the meantime,
  // destroying the old one leaves the new one registered.
  if (instance.get() == this) instance = {};
}

void AdsDataHelperComponent::Initialize(std::string strFull) {
  const AdsParseReport report = data.Initialize(std::move(strFull), AppVersion());
  // An equal version entry adds a note of its own, so the line is also logged for a text that
  // filled every field.
  if (!report.defaults.empty()) {
    std::string line = "AdsDataHelper: " + std::to_string(report.defaults.size()) +
                       " field(s) of the configuration text took defaults (" +
                       std::to_string(report.sections) + " of 19 sections): ";
    // Lists three reasons at most: with five defaults the line names the count 5, gives three
    // reasons joined by "; " and ends in "; ...".
    for (size_t i = 0; i < report.defaults.size() && i < kReasonsLogged; ++i)
      line += (i ? "; " : "") + report.defaults[i].Line();
    if (report.defaults.size() > kReasonsLogged) line += "; ...";
    Log(line);
  }
  if (report.hasSameVersion) {
    Log("Has Same Version");
    // Only ever set to true here, so a later text without the version entry does not turn ads back
    // on through this method.
    JAdController::IsAdsdisable = true;
  }
}

void AdsDataHelperComponent::Fields(FieldVisitor& v) {
  AdsDataHelper& d = data;
  v.Field("sno", d.sno);
  v.Field("comId", d.comId);
  v.Field("appId", d.appId);
  v.Field("url", d.url);
  AdsPages& p = d.adsPages;
  v.Field("adsPages.menu", p.menu);
  v.Field("adsPages.settings", p.settings);
  v.Field("adsPages.levelSel", p.levelSel);
  v.Field("adsPages.upgrade", p.upgrade);
  v.Field("adsPages.store", p.store);
  v.Field("adsPages.loading", p.loading);
  v.Field("adsPages.modeSel", p.modeSel);
  v.Field("adsPages.levelCom", p.levelCom);
  v.Field("adsPages.levelFail", p.levelFail);
  v.Field("adsPages.gameWin", p.gameWin);
  v.Field("adsPages.paused", p.paused);
  v.Field("adsPages.other", p.other);
  v.Field("adsTiming.interstitial", d.adsTiming.interstitial);
  v.Field("adsTiming.video", d.adsTiming.video);
  VisitGame(v, "exitGame", d.exitGame);
  VisitGame(v, "featureGame", d.featureGame);
  VisitGame(v, "bigAdGame", d.bigAdGame);
  // The names follow the list's current length, from "moreGameList[0]" up to as many records as
  // the last parse kept.
  for (size_t i = 0; i < d.moreGameList.size(); ++i)
    VisitGame(v, "moreGameList[" + std::to_string(i) + "]", d.moreGameList[i]);
  v.Field("showRate", d.showRate);
  v.Field("showBanner", d.showBanner);
  v.Field("showCBanner", d.showCBanner);
  v.Field("showRewardedVideo", d.showRewardedVideo);
  v.Field("showNotification", d.showNotification);
  v.Field("showShare", d.showShare);
  v.Field("visitorDetail.ipAddress", d.visitorDetail.ipAddress);
  v.Field("visitorDetail.countryCode", d.visitorDetail.countryCode);
  v.Field("visitorDetail.country", d.visitorDetail.country);
  v.Field("visitorDetail.city", d.visitorDetail.city);
  // A copy of the visitor section, whereas the four fields above are cut from the full text at
  // each ";", so the two can disagree.
  v.Field("visitorDetail.whole", d.visitorDetail.whole);
  v.Field("versionToDisable.ver", d.versionToDisable.ver);
  // The raw texts are not touched by the version check: strExitgame may still end in Yes while
  // exitGame.showAds is false.
  v.Field("strFull", d.strFull);
  v.Field("strAdspages", d.strAdspages);
  v.Field("strAdstiming", d.strAdstiming);
  v.Field("strExitgame", d.strExitgame);
  v.Field("strFeaturegame", d.strFeaturegame);
  v.Field("strBigAdGame", d.strBigAdGame);
  v.Field("strMoreGames", d.strMoreGames);
  v.Field("strRateGame", d.strRateGame);
  v.Field("strBanner", d.strBanner);
  v.Field("strCBanner", d.strCBanner);
  v.Field("strRewardedVideo", d.strRewardedVideo);
  v.Field("strNotification", d.strNotification);
  v.Field("strShare", d.strShare);
  v.Field("strVisitordetail", d.strVisitordetail);
  v.Field("strVersionBaseDisable", d.strVersionBaseDisable);
}

}  // namespace sp
