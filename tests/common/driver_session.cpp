/*
 * Opens a runtime with the game's content and feeds it driver scripts, turning the printed answers
 * into JSON. Each Run makes a new Driver, but the world belongs to the session, so a later script
 * carries on where the last one stopped.
 */
#include "tests/common/driver_session.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/runtime.h"
#include "platform/headless/driver.h"
#include "scenes/game_content.h"

namespace sp::testing {

DriverSession::DriverSession(HttpClient* web, uint64_t seed) {
  InitRuntime({.seed = seed, .prefs = &prefs, .web = web, .deterministicWeb = true});
  RegisterGameContent();
}

DriverSession::~DriverSession() {
  // Runs before the members are destroyed, so `prefs` still exists while the runtime that points
  // to it closes.
  CloseRuntime();
}

std::vector<nlohmann::json> DriverSession::Run(const std::string& script) {
  std::ostringstream out;
  Driver driver(out, kStartupScene);
  std::istringstream in(script);
  std::string line;
  // `line_` keeps counting across calls, so a second script's numbers follow the first's. A false
  // from Execute ends the script early.
  while (std::getline(in, line))
    if (!driver.Execute(line, ++line_)) break;
  std::vector<nlohmann::json> answers;
  std::istringstream lines(out.str());
  while (std::getline(lines, line)) answers.push_back(nlohmann::json::parse(line));
  return answers;
}

nlohmann::json DriverSession::RunAndDump(const std::string& script) {
  auto answers = Run(script + "\ndump\n");
  // Only the last answer is taken as the dump; an earlier one, even from a dump inside the script,
  // fails the test.
  for (size_t i = 0; i + 1 < answers.size(); ++i)
    ADD_FAILURE() << "driver error: " << answers[i].dump();
  if (answers.empty()) {
    ADD_FAILURE() << "no dump";
    return nlohmann::json::object();
  }
  return answers.back();
}

const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& name) {
  if (!dump.contains("objects")) return nullptr;
  // The result points into `dump`, which must outlive it.
  for (const auto& o : dump["objects"])
    if (o["name"] == name) return &o;
  return nullptr;
}

}  // namespace sp::testing
