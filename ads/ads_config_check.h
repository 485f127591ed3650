// The configuration checker behind `sandpiper --check-config FILE`: reads a
// configuration text with the game's own parser and tells, section by
// section, what each field received, where a default was taken instead, and
// where a value carries a line break or a blank the game keeps. Pure code,
// like AdsDataHelper.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ads/ads_data_helper.h"

namespace sp {

class AdsConfigCheck {
 public:
  struct Result {
    std::string report;        // lines for the people who edit the text by hand
    bool allFromText = false;  // no field took a default
    int warnings = 0;          // values with a line break or a blank the game keeps
    AdsDataHelper parsed;      // what the game makes of the text
    bool Clean() const { return allFromText && warnings == 0; }
  };

  // `appVersion` is the version the text is checked against (its version
  // entries switch ads off for that version).
  static Result Check(const std::string& text, std::string_view appVersion);

  // The bytes of a file, exactly as a server sends them to the game (a final
  // line break included); nothing for anything but a readable file, `why`
  // then saying so.
  static std::optional<std::string> ReadFile(const std::string& path, std::string* why);
  // Check() of the file's bytes: `sandpiper --check-config FILE`.
  static std::optional<Result> CheckFile(const std::string& path, std::string_view appVersion,
                                         std::string* why);
};

}  // namespace sp
