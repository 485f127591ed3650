// Numbers read from texts (driver lines, flags, configuration fields): the
// whole text is one number in plain decimal form, or it is not a number.
#pragma once

#include <charconv>
#include <string_view>
#include <type_traits>

namespace sp {

// Floating point: digits with at most one '.', an optional exponent and an
// optional leading '-' (no '+', spaces, hex, "inf" or "nan"); finite values
// only, rounded as the compiler rounds a literal.
bool ParseNumber(std::string_view text, double& out);
bool ParseNumber(std::string_view text, float& out);

// Integers: decimal digits with an optional leading '-', in the type's range.
template <class T>
requires std::is_integral_v<T>
bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace sp
