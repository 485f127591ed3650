// The build's configuration values. Every host is the reserved
// "sandpiper.example"; the maker's server addresses follow the server base.
#include "services/config/j_ads.h"

#include <string_view>

namespace sp {
namespace {

// Supplies fixed addresses and identifiers, of which just the maker's server addresses depend on
// an argument. Those join this host to a path and then pass through WithServerBase, which swaps
// scheme and host when a usable base is given. The host has no trailing slash, so each path must
// begin with one. Nothing is remembered between calls: the caller passes the base every time, and
// two calls with different bases give different addresses.
constexpr const char* kServer = "https://sandpiper.example";

// The maker's server address on `base` when it is set.
std::string ServerAddress(const char* path, const std::string& base) {
  // The built-in address is complete before the swap, so an empty or malformed base still yields a
  // usable result.
  return JAds::WithServerBase(std::string(kServer) + path, base);
}

// "scheme://host" of an address, or empty when it has none.
std::string_view SchemeAndHost(std::string_view address) {
  // The result is a view into the caller's text and is valid only as long as that text lives.
  const size_t scheme = address.find("://");
  if (scheme == std::string_view::npos || scheme == 0 || scheme + 3 >= address.size()) return {};
  // The search starts past the "://" so its slashes are not taken for the path. With no later
  // slash, find gives npos and substr keeps the whole text.
  return address.substr(0, address.find('/', scheme + 3));
}

}  // namespace

std::string JAds::WithServerBase(const std::string& address, const std::string& base) {
  const std::string_view from = SchemeAndHost(address);
  const std::string_view to = SchemeAndHost(base);
  if (from.empty() || to.empty()) return address;
  return std::string(to) + address.substr(from.size());
}

std::string JAds::termsOfUseUrl(const std::string& serverBase) {
  return ServerAddress("/bistro/terms-of-use.html", serverBase);
}
std::string JAds::privacyPolicyUrl(const std::string& serverBase) {
  return ServerAddress("/bistro/privacy-policy.html", serverBase);
}
std::string JAds::imagePathUrl(const std::string& serverBase) {
  return ServerAddress("/mobilegames/datagames/imgads/", serverBase);
}
std::string JAds::xmlUrlAndroid(const std::string& serverBase) {
  return ServerAddress("/mobilegames/datagames/selectgamecontrollerv2.php", serverBase);
}

std::string JAds::moreGameUrlAndroid() {
  return "market://dev?id=Sandpiper+Games";
}
std::string JAds::moreGameUrlIOS() {
  return "https://apps.sandpiper.example/developer/sandpiper";
}
std::string JAds::youTubeSubUrl() {
  return "https://video.sandpiper.example/channel/sandpiper-games?sub_confirmation=1";
}
std::string JAds::facebookPage() {
  return "https://social.sandpiper.example/sandpiperbistro";
}
std::string JAds::storeDetailsPageUrl() {
  // Ends at "id=" so that an app's identifier can be appended directly.
  return "https://apps.sandpiper.example/store/apps/details?id=";
}

std::string JAds::appId() {
  return "sandpiperbistro";
}
std::string JAds::vistaAndroidId() {
  return "3517204";
}
std::string JAds::vistaIOSId() {
  return "3517205";
}
std::string JAds::atlasAndroidAppId() {
  return "atlas-app-5150417723~1093";
}
std::string JAds::atlasAndroidInterestitialId() {
  return "atlas-unit-5150417723/2001";
}
std::string JAds::atlasAndroidvideoId() {
  return "atlas-unit-5150417723/2002";
}
std::string JAds::atlasAndroidRewardedVideoId() {
  return "atlas-unit-5150417723/2003";
}
std::string JAds::atlasAndroidBannerId() {
  return "atlas-unit-5150417723/2004";
}
std::string JAds::meridianID() {
  return "SPBmeridian-0123456789-abcdefghijklmnopqrstuvwxyz-ABCDEFGHIJKLMNOPQRSTUVWXYZ-sandpiper";
}
std::string JAds::atlasLeaderBoardAndroidID() {
  return "SPBLEADERBOARD0001";
}
const std::array<std::string, 5>& JAds::atlasAchievementIDs() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Indexes run from 0 to 4.
  static const std::array<std::string, 5> ids = {"SPBACHIEVEMENT0001", "SPBACHIEVEMENT0002",
                                                 "SPBACHIEVEMENT0003", "SPBACHIEVEMENT0004",
                                                 "SPBACHIEVEMENT0005"};
  return ids;
}
std::string JAds::iOSLeaderBoardAndroidID() {
  return "bistro_leaderboard";
}
const std::array<std::string, 5>& JAds::iOSAchievementIDs() {
  static const std::array<std::string, 5> ids = {"bistro_achievement_1", "bistro_achievement_2",
                                                 "bistro_achievement_3", "bistro_achievement_4",
                                                 "bistro_achievement_5"};
  return ids;
}
std::string JAds::atlasIOSAppId() {
  return "atlas-app-5150417723~2093";
}
std::string JAds::atlasIOSBannerId() {
  return "atlas-unit-5150417723/3004";
}
std::string JAds::atlasIOSInterestitialId() {
  return "atlas-unit-5150417723/3001";
}
std::string JAds::atlasIOSRewardedVideoId() {
  return "atlas-unit-5150417723/3003";
}
std::string JAds::atlasIOSInterestitialVideoId() {
  return "atlas-unit-5150417723/3002";
}

}  // namespace sp
