// The configuration checker behind `sandpiper --check-config FILE`: reads a
// configuration text with the game's own parser and tells, section by
// section, what each field received and where a default was taken instead.
// Pure code, like AdsDataHelper.
#pragma once

#include <string>
#include <string_view>

namespace sp {

class AdsConfigCheck {
 public:
  struct Result {
    std::string report;        // lines for the people who edit the text by hand
    bool allFromText = false;  // no field took a default
  };

  // `appVersion` is the version the text is checked against (its version
  // entries switch ads off for that version).
  static Result Check(const std::string& text, std::string_view appVersion);
};

}  // namespace sp
