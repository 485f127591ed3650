// Game objects: activity, hierarchy, transform, sound and components.
#include "engine/game_object.h"

#include <cmath>
#include <numbers>

#include "engine/runtime_state.h"

namespace sp {

// Keeps each object's place in a tree of ObjectRef handles and works out its world transform from
// that tree on demand. Only local values are stored, so world reads climb the parents and
// SetPosition converts back through the parent's transform. Changing the active flag or the parent
// raises g_hierarchyVersion, which makes cached ActiveInHierarchy answers stale. Playing sounds
// and attached components are also entered in the shared runtime state.
GameObject::GameObject(ObjectRef self, uint64_t id, std::string objectName)
    : name(std::move(objectName)), self_(self), id_(id) {}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  ++g_hierarchyVersion;
  if (!active) StopRoutinesBelow(*this);
}

void GameObject::SetParent(ObjectRef newParent, bool keepWorldPosition) {
  // Read before the parent changes, because the same local position means another place under a
  // new parent. Local scale and rotation are not converted.
  const Vec3 world = Position();
  if (GameObject* old = parent_.get()) std::erase(old->children_, self_);
  parent_ = newParent;
  ++g_hierarchyVersion;
  if (GameObject* p = parent_.get()) p->children_.push_back(self_);
  if (keepWorldPosition) SetPosition(world);
}

ObjectRef GameObject::FindChild(std::string_view childName) const {
  for (ObjectRef child : children_) {
    GameObject* c = child.get();
    if (!c) continue;
    if (c->name == childName) return child;
    // Depth first: a match deep below an earlier child wins over a later direct child.
    if (ObjectRef deeper = c->FindChild(childName)) return deeper;
  }
  return {};
}

namespace {
Vec3 Rotate(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  const double r = degrees * std::numbers::pi / 180.0;
  const auto c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// Position, scale and rotation in the world, from the root down in one walk.
GameObject::World GameObject::WorldTransform() const {
  const GameObject* p = parent_.get();
  if (!p) return {localPosition, localScale, localRotation};
  const World up = p->WorldTransform();
  const Vec3& s = up.scale;
  const Vec3 scaled{localPosition.x * s.x, localPosition.y * s.y, localPosition.z * s.z};
  // Scale, then rotate, then shift: local (3, 0) under a parent at (10, 0) with scale 2 and
  // rotation 90 becomes (6, 0), (0, 6), then (10, 6).
  return {up.position + Rotate(scaled, up.rotation),
          {localScale.x * s.x, localScale.y * s.y, localScale.z * s.z},
          up.rotation + localRotation};
}

Vec3 GameObject::Position() const {
  return parent_.get() ? WorldTransform().position : localPosition;
}

void GameObject::SetPosition(Vec3 world) {
  const GameObject* p = parent_.get();
  if (!p) {
    localPosition = world;
    return;
  }
  const World up = p->WorldTransform();
  const Vec3& s = up.scale;
  const Vec3 v = Rotate(world - up.position, -up.rotation);
  // Undoes WorldTransform's steps in reverse order. An axis the parent scales to 0 has no inverse,
  // so its local value becomes 0.
  localPosition = {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

Vec3 GameObject::WorldScale() const {
  const GameObject* p = parent_.get();
  if (!p) return localScale;
  const Vec3 s = p->WorldScale();
  return {localScale.x * s.x, localScale.y * s.y, localScale.z * s.z};
}

float GameObject::WorldRotation() const {
  const GameObject* p = parent_.get();
  return p ? p->WorldRotation() + localRotation : localRotation;
}

void GameObject::PlaySound() {
  if (!sound || sound->clip.empty()) return;
  // A source still playing is not listed again; a replay only renews its end time and emits the
  // effect.
  if (!sound->playing) State().soundsPlaying.push_back(self_);
  sound->playing = true;
  // Clips are short effects; the window's mixer holds their real length.
  sound->playingUntil = sound->loop ? 1e300 : UnscaledTime() + 0.5;
  EmitEffect({"sound", {{"clip", sound->clip}, {"object", name}}});
}

void GameObject::StopSound() {
  if (sound) sound->playing = false;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  RuntimeAccess::Owner(*c) = self_;
  RuntimeAccess::Order(*c) = State().nextComponentOrder++;
  RuntimeAccess::Started(*c) = false;
  RuntimeAccess::Alive(*c) = true;
  components_.push_back(std::move(component));
  State().components.push_back(c);
  // Runs last so that Created finds its owner, order and flags set.
  if (!deferCreated_) c->Created();
  return c;
}

bool GameObject::SendMessage(std::string_view message) {
  bool answered = false;
  // By index, with the size read anew each turn, so a handler may attach components; |= still
  // calls the rest after one has answered.
  for (size_t i = 0; i < components_.size(); ++i) answered |= components_[i]->Message(message);
  return answered;
}

}  // namespace sp
