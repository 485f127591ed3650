// JAds: the build's addresses and identifiers, kept apart from all logic.
// A build changes them here and nowhere else.
#pragma once

#include <array>
#include <string>

namespace sp {

// Every field is read-only and fixed for the run. Addresses on the maker's
// server (host "sandpiper.example") take the run's server base as a value
// (the runtime's ServerOverride(): "--server URL", driver "server URL"); a
// base replaces their scheme and host, so one run can talk to a local server
// without a rebuild, and an empty one keeps the built-in host.
struct JAds {
  // --- the maker's server -------------------------------------------------------
  static std::string termsOfUseUrl(const std::string& serverBase);
  static std::string privacyPolicyUrl(const std::string& serverBase);
  static std::string imagePathUrl(const std::string& serverBase);   // promo folder, ends in "/"
  static std::string xmlUrlAndroid(const std::string& serverBase);  // configuration script

  // --- stores and outside pages ------------------------------------------------
  static std::string moreGameUrlAndroid();  // the maker's developer page in the store
  static std::string moreGameUrlIOS();
  static std::string youTubeSubUrl();
  static std::string facebookPage();
  // The store's web details page of an app, up to the value of its "id" key.
  static std::string storeDetailsPageUrl();

  // --- identifiers -------------------------------------------------------------
  static std::string appId();           // product identifier sent with the configuration request
  static std::string vistaAndroidId();  // video network game id, 7 digits
  static std::string vistaIOSId();
  static std::string atlasAndroidAppId();
  static std::string atlasAndroidInterestitialId();
  static std::string atlasAndroidvideoId();
  static std::string atlasAndroidRewardedVideoId();
  static std::string atlasAndroidBannerId();
  static std::string meridianID();                 // 86 characters: letters, digits and "-"
  static std::string atlasLeaderBoardAndroidID();  // 18 characters
  static const std::array<std::string, 5>& atlasAchievementIDs();  // 18 characters each
  static std::string iOSLeaderBoardAndroidID();
  static const std::array<std::string, 5>& iOSAchievementIDs();
  static std::string atlasIOSAppId();
  static std::string atlasIOSBannerId();
  static std::string atlasIOSInterestitialId();
  static std::string atlasIOSRewardedVideoId();
  static std::string atlasIOSInterestitialVideoId();

  // `address` with scheme and host replaced by `base` ("http://127.0.0.1:8080");
  // unchanged when `base` is empty or either text has no "scheme://host".
  static std::string WithServerBase(const std::string& address, const std::string& base);
};

}  // namespace sp
