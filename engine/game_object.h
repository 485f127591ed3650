// Game objects: name, tag, active flag, parent and children, transform, the
// optional parts and the components. Objects live in the runtime; code keeps
// ObjectRef handles to them, never pointers across frames.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/parts.h"
#include "engine/types.h"

namespace sp {

// Raised whenever an object's active flag or place in the tree changes, or an
// object goes: until then each object's ActiveInHierarchy holds its last answer.
inline uint64_t g_hierarchyVersion = 1;

class GameObject {
 public:
  GameObject(ObjectRef self, uint64_t id, std::string name);

  // --- identity --------------------------------------------------------------
  ObjectRef self() const { return self_; }
  uint64_t id() const { return id_; }  // creation order, stable across runs
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0 the game, 1 the ad canvas

  // --- activity --------------------------------------------------------------
  bool activeSelf() const { return active_; }
  bool ActiveInHierarchy() const {  // this and every ancestor active
    if (activeVersion_ != g_hierarchyVersion) {
      const GameObject* p = parent_.get();
      activeInHierarchy_ = active_ && (!p || p->ActiveInHierarchy());
      activeVersion_ = g_hierarchyVersion;
    }
    return activeInHierarchy_;
  }
  void SetActive(bool active);  // deactivating stops the routines below it
  bool PendingDestroy() const { return pendingDestroy_; }

  // --- hierarchy -------------------------------------------------------------
  ObjectRef parent() const { return parent_; }
  const std::vector<ObjectRef>& children() const { return children_; }
  void SetParent(ObjectRef parent, bool keepWorldPosition = true);
  ObjectRef FindChild(std::string_view childName) const;  // direct or deeper

  // --- transform -------------------------------------------------------------
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  float localRotation = 0;  // degrees about z
  Vec3 Position() const;    // world
  void SetPosition(Vec3 world);
  Vec3 WorldScale() const;
  float WorldRotation() const;

  // --- parts -----------------------------------------------------------------
  std::optional<Look> look;
  std::optional<BoxCollider> collider;
  std::optional<Label> label;
  std::optional<SoundSource> sound;
  std::optional<Overlay> overlay;  // given when the object is made (its template, or right after)
  void PlaySound();                // starts the source's clip from its beginning
  void StopSound();
  bool IsSoundPlaying() const { return sound && sound->playing; }

  // --- components ------------------------------------------------------------
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(Attach(std::make_unique<T>()));
  }
  Component* Attach(std::unique_ptr<Component> component);  // Created runs at once
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Every component answering `message` gets it; true if any answered.
  bool SendMessage(std::string_view message);

 private:
  friend struct RuntimeAccess;
  struct World {
    Vec3 position, scale;
    float rotation;
  };
  World WorldTransform() const;

  ObjectRef self_;
  uint64_t id_;
  bool active_ = true;
  bool pendingDestroy_ = false;
  ObjectRef parent_;
  std::vector<ObjectRef> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool deferCreated_ = false;  // inside Instantiate: Created runs once the tree is built
  mutable bool activeInHierarchy_ = false;
  mutable uint64_t activeVersion_ = 0;  // the hierarchy version it was worked out at
};

template <class T>
T* GameObject::GetComponentInChildren() const {
  if (auto* t = GetComponent<T>()) return t;
  for (ObjectRef child : children_)
    if (auto* o = child.get())
      if (auto* t = o->GetComponentInChildren<T>()) return t;
  return nullptr;
}

// Shows or hides the object a handle names; nothing for an empty handle.
inline void SetActive(ObjectRef object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}

template <class T>
T* ComponentRef<T>::get() const {
  GameObject* o = object.get();
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace sp
