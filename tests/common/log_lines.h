// Log checks shared by the tests.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/engine.h"

namespace sp::testing {

// True when a line logged since the last take holds `part`; takes the lines.
inline bool LogHas(const std::string& part) {
  for (const std::string& line : TakeLogLines())
    if (line.find(part) != std::string::npos) return true;
  return false;
}

// True when the dump's log (the lines since the dump before) holds exactly `line`.
inline bool LogHas(const nlohmann::json& dump, const std::string& line) {
  for (const nlohmann::json& l : dump["log"])
    if (l == line) return true;
  return false;
}

}  // namespace sp::testing
