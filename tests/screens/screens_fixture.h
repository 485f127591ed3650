// Scenario helpers for the screens: a driver session that can be relaunched on
// the store of the run before, and readers of its dumps.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "tests/common/driver_session.h"
#include "tests/common/log_lines.h"

namespace sp::testing {

class ScreensTest : public ::testing::Test {
 protected:
  ScreensTest() { session_.emplace(); }

  // Ends this run of the app and starts a new one on the same store: the
  // run's class-level state starts afresh, the preferences stay.
  void Relaunch() {
    const MemoryPrefStore kept = session_->prefs;
    session_.reset();
    session_.emplace();
    session_->prefs = kept;
  }
  // A new install: an empty store and a fresh run.
  void FreshInstall() {
    session_.reset();
    session_.emplace();
  }
  nlohmann::json Dump(const std::string& script = "") { return session_->RunAndDump(script); }
  std::vector<nlohmann::json> Run(const std::string& script) { return session_->Run(script); }
  MemoryPrefStore& prefs() { return session_->prefs; }
  DriverSession& session() { return *session_; }

 private:
  std::optional<DriverSession> session_;
};

// The named object of the dump; an empty object when it is not there.
inline const nlohmann::json& Object(const nlohmann::json& dump, const std::string& name) {
  static const nlohmann::json none = nlohmann::json::object();
  const nlohmann::json* o = FindObject(dump, name);
  return o ? *o : none;
}

inline bool IsActive(const nlohmann::json& dump, const std::string& name) {
  return Object(dump, name).value("active", false);
}

inline std::string LabelOf(const nlohmann::json& dump, const std::string& name) {
  const nlohmann::json& label = Object(dump, name)["label"];
  return label.is_string() ? label.get<std::string>() : "";
}

// A component field of the named object; null when absent.
inline nlohmann::json FieldOf(const nlohmann::json& dump, const std::string& name,
                              const std::string& component, const std::string& field) {
  const nlohmann::json& o = Object(dump, name);
  if (!o.contains("components") || !o["components"].contains(component)) return nullptr;
  return o["components"][component].value(field, nlohmann::json());
}

inline nlohmann::json PrefOf(const nlohmann::json& dump, const std::string& key) {
  return dump["prefs"].value(key, nlohmann::json());
}

inline nlohmann::json StaticOf(const nlohmann::json& dump, const std::string& cls,
                               const std::string& field) {
  return dump["statics"][cls].value(field, nlohmann::json());
}

// The addresses opened since the dump before.
inline std::vector<std::string> OpenedUrls(const nlohmann::json& dump) {
  std::vector<std::string> urls;
  for (const auto& e : dump["effects"])
    if (e.value("kind", "") == "open_url") urls.push_back(e.value("url", ""));
  return urls;
}

}  // namespace sp::testing
