// Configuration texts for the promo benchmarks: a list of `games` promoted
// games named game0, game1, ... after the control record.
#pragma once

#include <string>

namespace sp::bench {

inline std::string PromoGame(const std::string& id) {
  return "comId:com.maker." + id + "|appId:" + id + "|url:market://details?id=com.maker." + id +
         "|image:_icon|show:Yes";
}

inline std::string PromoConfig(int games, const std::string& exit, const std::string& feature,
                               const std::string& big) {
  std::string list = PromoGame("control");
  for (int i = 0; i < games; ++i) list += "!" + PromoGame("game" + std::to_string(i));
  return "sno:1#a:b#a:b#a:b#pages:menu:0#timing:interstitial:120|video:30#exit:" + PromoGame(exit) +
         "#feature:" + PromoGame(feature) + "#big:" + PromoGame(big) + "#more:" + list +
         "#rate:Yes#banner:no#cbanner:Yes#video:no#notify:no#share:no#visitor:a;b;c;d;e;f#x#v:0";
}

}  // namespace sp::bench
