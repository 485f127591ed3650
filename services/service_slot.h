// ServiceSlot: where a caller finds one service it may reach, and the one
// form of every such finder in the game.
#pragma once

namespace sp {

// The slot holds a finder: a function that returns the service's live object
// (read from its class's static `instance`) or null. The caller asks on every
// request, so a destroyed service reads as missing; so does an empty slot.
// The slots are filled in one place per run, scenes/service_wiring.cpp.
template <class Calls>
class ServiceSlot {
 public:
  using Finder = Calls* (*)();

  // Finds the live object of `Service`, which implements Calls.
  template <class Service>
  void Fill() {
    finder_ = []() -> Calls* { return Service::instance.get(); };
  }
  void Fill(Finder finder) { finder_ = finder; }  // any other way to the service
  Calls* Find() const { return finder_ ? finder_() : nullptr; }

 private:
  Finder finder_ = nullptr;
};

}  // namespace sp
