// JMoreGameClass: one promoted game, made from a configuration record, with
// the addresses of its pictures on the maker's image server.
#pragma once

#include <string>
#include <string_view>

#include "services/more_game_detail.h"

namespace sp {

struct JMoreGameClass {
  std::string marketUrl;          // store link opened on a tap; the record's url, verbatim
  std::string gameId;             // image id; the record's appId
  std::string appExtraImageName;  // suffix of the picture name; the record's extraImageName

  static JMoreGameClass From(const MoreGameDetail& record);
  // The base of the picture addresses: the ad controller's folder, or the
  // configured one while there is no controller.
  static std::string ImageFolder();

  // Picture addresses: `base` (ending in "/") and the pieces joined with
  // nothing between them. The pieces come from the server's text, so every
  // byte outside letters, digits and "-._~" is percent-encoded: a piece can
  // neither leave the picture folder nor add a query.
  std::string IconUrl(const std::string& base) const;     // gameId + suffix + ".jpg"
  std::string FeatureUrl(const std::string& base) const;  // gameId + "feature.jpg"
  std::string ExitUrl(const std::string& base) const;     // gameId + "exitpic.jpg"
  std::string BigAdUrl(const std::string& base, const std::string& playMod) const;
  std::string BigAdFallbackUrl(const std::string& base) const;  // gameId + ".jpg"

  static std::string EncodePiece(std::string_view piece);
};

}  // namespace sp
