// Templates: values that build an object, with its parts, components and
// children, into the scene (`Instantiate`).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/parts.h"
#include "engine/types.h"

namespace sp {

struct ObjectTemplate {
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  int layer = 0;  // 0 the game, 1 the ad canvas
  Vec3 position;  // local, relative to the parent
  Vec3 scale{1, 1, 1};
  float rotation = 0;  // degrees about z
  std::optional<Look> look;
  std::optional<BoxCollider> collider;
  std::optional<Label> label;
  std::optional<SoundSource> sound;
  std::optional<Overlay> overlay;
  std::vector<std::shared_ptr<const Component>> components;  // prototypes, cloned
  std::vector<ObjectTemplate> children;

  // Adds a component prototype; `configure` sets its fields.
  template <class T>
  ObjectTemplate& With(std::function<void(T&)> configure = {}) {
    auto c = std::make_shared<T>();
    if (configure) configure(*c);
    components.push_back(std::move(c));
    return *this;
  }
  ObjectTemplate& Child(ObjectTemplate child) {
    children.push_back(std::move(child));
    return *this;
  }
};

using TemplateRef = std::shared_ptr<const ObjectTemplate>;

inline TemplateRef MakeTemplate(ObjectTemplate t) {
  return std::make_shared<const ObjectTemplate>(std::move(t));
}

// Entry `id` - 1 of a list whose ids count from 1; null for an id outside the
// list or an empty entry.
inline const TemplateRef* TemplateById(const std::vector<TemplateRef>& list, int id) {
  if (id < 1 || id > static_cast<int>(list.size()) || !list[static_cast<size_t>(id - 1)])
    return nullptr;
  return &list[static_cast<size_t>(id - 1)];
}

}  // namespace sp
