// SimulatorSlot: the one simulator of an SDK for the run, the scaffold every
// simulator shares. Install makes a fresh one, which the game sees as the
// SDK's `current` and the driver steers by its command ("sdk atlas ...").
#pragma once

#include <memory>
#include <string>

#include "engine/runtime.h"

namespace sp {

template <class Simulator, class Sdk>
class SimulatorSlot {
 public:
  // `command` lines go to the simulator's Command; `missing` answers them
  // when there is none.
  static void Install(const char* command, const char* missing) {
    Held() = std::make_unique<Simulator>();
    Sdk::current = Held().get();
    RegisterDriverCommand(command, [missing](const std::string& args) {
      Simulator* simulator = Installed();
      return simulator ? simulator->Command(args) : std::string(missing);
    });
  }
  static Simulator* Installed() { return Held().get(); }

 private:
  static std::unique_ptr<Simulator>& Held() {
    static std::unique_ptr<Simulator> simulator;
    return simulator;
  }
};

}  // namespace sp
