// Small value types shared by the whole runtime: vectors, colours, handles.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace sp {

struct Vec2 {
  float x = 0, y = 0;
  friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(Vec3, Vec3) = default;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
};

// a + b, stopped at the ends of the 32-bit range instead of wrapping round.
inline int32_t SaturatingAdd(int32_t a, int64_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(
      int64_t{a} + b, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

inline float Distance(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// A number as an int, saturated at the ends of int's range (NaN gives 0),
// truncated toward zero: the float-to-int conversion for any value that input
// can reach, where a plain cast out of range is undefined.
inline int SaturatedInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;  // 0..1 each
  friend bool operator==(Color, Color) = default;
};

class GameObject;

// One slot of the runtime's object table: the object living in it, and the
// generation that a handle must carry to name it (raised when it goes).
struct ObjectSlot {
  GameObject* object = nullptr;
  uint32_t generation = 0;
};

// The runtime's object table while a runtime is up. Handles read it inline:
// every step of every component checks handles, and a call out of line for
// each check was a large share of a frame.
inline const std::vector<ObjectSlot>* g_objectSlots = nullptr;

// A generation-checked reference to a game object: it reads as empty once the
// object it named is destroyed, even if its slot is reused.
struct ObjectRef {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0 never names a live object
  explicit operator bool() const { return get() != nullptr; }
  GameObject* get() const {
    const std::vector<ObjectSlot>* slots = g_objectSlots;
    if (!slots || slot >= slots->size()) return nullptr;
    const ObjectSlot& s = (*slots)[slot];
    return s.generation == generation ? s.object : nullptr;
  }
  GameObject* operator->() const { return get(); }
  friend bool operator==(ObjectRef, ObjectRef) = default;
};

// A handle to a component on a live object; empty once the object is gone.
template <class T>
struct ComponentRef {
  ObjectRef object;
  T* get() const;  // defined in game_object.h
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
};

using RoutineId = uint64_t;  // 0 is no routine
using TweenId = uint64_t;    // 0 is no tween

}  // namespace sp
