// Small readers of driver dumps for the notification and daily-reward tests.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/common/driver_session.h"

namespace sp::testing {

// The dump's effects of one kind, in the order they left the app.
inline std::vector<nlohmann::json> EffectsOf(const nlohmann::json& dump, const std::string& kind) {
  std::vector<nlohmann::json> found;
  for (const auto& e : dump["effects"])
    if (e["kind"] == kind) found.push_back(e);
  return found;
}

// "title at" of each scheduled notification, for compact comparisons.
inline std::vector<std::string> Scheduled(const nlohmann::json& dump) {
  std::vector<std::string> out;
  for (const auto& e : EffectsOf(dump, "notification"))
    out.push_back(e["channel"].get<std::string>() + " " + e["title"].get<std::string>() + " " +
                  e["at"].get<std::string>());
  return out;
}

inline bool HasLogLine(const nlohmann::json& dump, const std::string& part) {
  for (const auto& line : dump["log"])
    if (line.get<std::string>().find(part) != std::string::npos) return true;
  return false;
}

// A field of a component on the first object of that name; null when absent.
inline nlohmann::json Field(const nlohmann::json& dump, const std::string& object,
                            const std::string& component, const std::string& field) {
  const nlohmann::json* o = FindObject(dump, object);
  if (!o || !(*o)["components"].contains(component)) return nullptr;
  return (*o)["components"][component].value(field, nlohmann::json());
}

inline bool Active(const nlohmann::json& dump, const std::string& object) {
  const nlohmann::json* o = FindObject(dump, object);
  return o && (*o)["active"].get<bool>();
}

}  // namespace sp::testing
