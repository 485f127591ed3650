// Date-times as whole seconds of local wall-clock time, and their one text
// form "YYYY-MM-DD HH:MM:SS" (24-hour clock, zero-padded), which round-trips
// to the second.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sp {

std::string FormatDateTime(int64_t seconds);
// Empty for any text that is not exactly that form or names no real instant.
std::optional<int64_t> ParseDateTime(std::string_view text);

}  // namespace sp
