// Driver lines aimed at objects: what a player's finger does, for the
// kitchen's scenarios and its benchmarks.
#pragma once

#include <string>

#include "engine/engine.h"

namespace sp::testing {

inline std::string At(ObjectRef object) {
  return object ? "#" + std::to_string(object->id()) : "#0";
}
inline std::string Press(ObjectRef object) {
  return "down " + At(object) + "\nframes 1\n";
}
inline std::string MoveTo(ObjectRef object) {
  return "move " + At(object) + "\nframes 1\n";
}
inline std::string Release() {
  return "up\nframes 1\n";
}
// Picks `from` up (or takes a new item from it) and drops what it carries on
// `to`, each named "#ID".
inline std::string Drag(const std::string& from, const std::string& to) {
  return "down " + from + "\nframes 1\nmove " + to + "\nframes 1\nup\nframes 1\n";
}
inline std::string Drag(ObjectRef from, ObjectRef to) {
  return Drag(At(from), At(to));
}

}  // namespace sp::testing
