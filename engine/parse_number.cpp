// Floating-point text without std::from_chars, which not every standard
// library has for floating point: the form is checked here and the C library
// converts it (correctly rounded, so every build reads the same bits).
#include "engine/parse_number.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace sp {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// -?digits[.digits][(e|E)[+|-]digits], with digits on at least one side of the point.
bool PlainDecimal(std::string_view t) {
  size_t i = 0;
  auto digits = [&] {
    const size_t from = i;
    while (i < t.size() && IsDigit(t[i])) ++i;
    return i - from;
  };
  if (i < t.size() && t[i] == '-') ++i;
  size_t mantissa = digits();
  if (i < t.size() && t[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == t.size();
}

// The checked form has no character that any locale reads differently but
// the point; a locale with a decimal comma would stop at it and fail here.
template <class T, class Converter>
bool ConvertWith(std::string_view text, T& out, Converter convert) {
  if (!PlainDecimal(text)) return false;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const T value = convert(copy.c_str(), &end);
  if (errno == ERANGE || end != copy.c_str() + copy.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace

bool ParseNumber(std::string_view text, double& out) {
  return ConvertWith(text, out, [](const char* s, char** end) { return std::strtod(s, end); });
}

bool ParseNumber(std::string_view text, float& out) {
  return ConvertWith(text, out, [](const char* s, char** end) { return std::strtof(s, end); });
}

}  // namespace sp
