// Several handlers for the runtime's effects, by kind, behind its one effect
// listener: the window's sound, opened addresses and so on each add theirs.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime.h"

namespace sp {

class EffectListeners {
 public:
  using Handler = std::function<void(const Effect&)>;

  // `handler` gets every effect of `kind`; an empty kind gets all of them.
  void Add(std::string kind, Handler handler);
  // Becomes the runtime's effect listener; this object must outlive the
  // runtime or be replaced before it goes.
  void Install();
  void Dispatch(const Effect& effect) const;  // in the order the handlers were added

  // The text of a field, or empty when absent or not text.
  static std::string Text(const Effect& effect, const std::string& field);

 private:
  std::vector<std::pair<std::string, Handler>> handlers_;
};

}  // namespace sp
