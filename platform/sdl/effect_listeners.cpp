// Dispatching effects to the handlers of their kind.
#include "platform/sdl/effect_listeners.h"

namespace sp {

// Keeps a list of kind and handler pairs; once Install has run, the runtime's effects reach
// Dispatch, which walks the list and calls the matching handlers.
void EffectListeners::Add(std::string kind, Handler handler) {
  handlers_.emplace_back(std::move(kind), std::move(handler));
}

void EffectListeners::Install() {
  SetEffectListener([this](const Effect& effect) { Dispatch(effect); });
}

void EffectListeners::Dispatch(const Effect& effect) const {
  for (const auto& [kind, handler] : handlers_)
    if (kind.empty() || kind == effect.kind) handler(effect);
}

std::string EffectListeners::Text(const Effect& effect, const std::string& field) {
  // A field of this name holding another type is passed over and the search goes on.
  for (const auto& [name, value] : effect.fields)
    if (name == field)
      if (auto* text = std::get_if<std::string>(&value)) return *text;
  return "";
}

}  // namespace sp
