// Protocol text (schemes, header names, tokens) is ASCII and case-blind
// whatever the locale says.
#pragma once

#include <string>
#include <string_view>

namespace sp {

inline std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace sp
