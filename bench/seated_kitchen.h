// Shared by the kitchen benchmarks: the game scene with every seat taken by a
// customer who waits for ever.
#pragma once

#include "engine/engine.h"
#include "kitchen/customer_controller.h"
#include "kitchen/main_game_controller.h"

namespace sp::bench {

inline constexpr double kFrame = 0.02;

inline void Frames(int n) {
  for (int i = 0; i < n; ++i) RunFrame(kFrame);
}

// Loads "Game-qz" with no pause between arrivals and waits until every seat
// is taken; false when the kitchen did not fill.
inline bool SeatEveryone() {
  LoadSceneNow("Game-qz");
  MainGameController* controller = MainGameController::_instance.get();
  if (!controller) return false;
  controller->delay = 0;
  const size_t seats = controller->availableSeatForCustomers.size();
  for (int i = 0; i < 600 && FindAllWithTag("customer").size() < seats; ++i) Frames(1);
  Frames(400);  // the last one walks to the far seat
  for (ObjectRef r : FindAllWithTag("customer")) {
    auto* customer = r->GetComponent<CustomerController>();
    customer->customerPatience = customer->currentCustomerPatience = 1e9f;
  }
  return FindAllWithTag("customer").size() == seats;
}

}  // namespace sp::bench
