// Components: behaviour attached to a game object.
//
// Lifecycle, in this order:
//   Created    - inside Instantiate or scene load, once the whole object tree
//                exists and its fields are configured
//   Started    - once, before the first frame step in which the object is active
//   Step       - every frame while the object is active and the component enabled
//   LateStep   - after every routine has resumed, same conditions as Step
//   Destroyed  - when the object goes (end of frame, or scene unload)
// FocusChanged reaches every live component when the app gains or loses focus.
#pragma once

#include <memory>
#include <string_view>

#include "engine/field_visitor.h"
#include "engine/routine.h"
#include "engine/types.h"

namespace sp {

class GameObject;

class Component {
 public:
  virtual ~Component() = default;

  virtual const char* ClassName() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;  // copies configured fields

  virtual void Created() {}
  virtual void Started() {}
  virtual void Step() {}
  virtual void LateStep() {}
  virtual void FocusChanged(bool /*focused*/) {}
  virtual void Destroyed() {}
  // Answers a message sent to its object; true when this component knows it.
  virtual bool Message(std::string_view /*name*/) { return false; }
  virtual void Fields(FieldVisitor& /*visitor*/) {}

  GameObject& gameObject() const { return *object_.get(); }
  ObjectRef self() const { return object_; }

  RoutineId StartRoutine(Routine routine);  // runs it at once to its first wait
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  bool enabled = true;  // a disabled component gets no Step or LateStep

 private:
  friend class GameObject;
  friend struct RuntimeAccess;
  ObjectRef object_;
  uint64_t order_ = 0;  // creation order, the order of every walk
  bool started_ = false;
  bool alive_ = true;
};

// Base for game components: gives the class name and the clone.
//   class Grill : public ComponentOf<Grill> { static constexpr auto kClassName = "Grill"; };
template <class T>
class ComponentOf : public Component {
 public:
  const char* ClassName() const override { return T::kClassName; }
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
};

}  // namespace sp
