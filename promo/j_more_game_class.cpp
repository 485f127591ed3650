/*
 * Turns a configuration record into a promoted-game entry and builds the addresses of its
 * pictures. The record's texts are stored unchanged; encoding happens only when an address is put
 * together, and the caller's base is used as it is.
 */
#include "promo/j_more_game_class.h"

#include <cctype>

#include "engine/runtime.h"
#include "services/config/j_ads.h"
#include "services/service_registry.h"

namespace sp {

JMoreGameClass JMoreGameClass::From(const MoreGameDetail& record) {
  return {
      .marketUrl = record.url, .gameId = record.appId, .appExtraImageName = record.extraImageName};
}

std::string JMoreGameClass::ImageFolder() {
  AdControllerCalls* controller = ServiceRegistry::adController.Find();
  return controller ? controller->ImagePathUrl() : JAds::imagePathUrl(ServerOverride());
}

std::string JMoreGameClass::EncodePiece(std::string_view piece) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(piece.size());
  for (char ch : piece) {
    // isalnum is undefined for negative values, and the shift below needs 0 to 255 to index kHex.
    // A space, 0x20, becomes "%20".
    const auto byte = static_cast<unsigned char>(ch);
    if (std::isalnum(byte) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

std::string JMoreGameClass::IconUrl(const std::string& base) const {
  return base + EncodePiece(gameId) + EncodePiece(appExtraImageName) + ".jpg";
}

std::string JMoreGameClass::FeatureUrl(const std::string& base) const {
  return base + EncodePiece(gameId) + "feature.jpg";
}

std::string JMoreGameClass::ExitUrl(const std::string& base) const {
  return base + EncodePiece(gameId) + "exitpic.jpg";
}

std::string JMoreGameClass::BigAdUrl(const std::string& base, const std::string& playMod) const {
  // With gameId "a b" and playMod "L", the name after the base is "a%20bBigAdL.jpg".
  return base + EncodePiece(gameId) + "BigAd" + EncodePiece(playMod) + ".jpg";
}

std::string JMoreGameClass::BigAdFallbackUrl(const std::string& base) const {
  return base + EncodePiece(gameId) + ".jpg";
}

}  // namespace sp
