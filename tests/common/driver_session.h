// Runs driver scripts in-process on a fresh runtime with the game's scenes,
// for scenario tests.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/prefs/memory_pref_store.h"
#include "platform/web/http_client.h"

namespace sp::testing {

class DriverSession {
 public:
  // A fresh world: memory prefs, seed 1, 1280x720, the game's content
  // registered. With `web` the run reaches that client deterministically.
  explicit DriverSession(HttpClient* web = nullptr, uint64_t seed = 1);
  ~DriverSession();
  DriverSession(const DriverSession&) = delete;
  DriverSession& operator=(const DriverSession&) = delete;

  // Runs the script's lines; returns every JSON answer they gave.
  std::vector<nlohmann::json> Run(const std::string& script);
  // Runs the script, then one dump; returns that dump. Fails the test on any
  // error answer.
  nlohmann::json RunAndDump(const std::string& script);

  MemoryPrefStore prefs;

 private:
  int line_ = 0;
};

// The first object of the dump with that name, or null.
const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& name);

}  // namespace sp::testing
