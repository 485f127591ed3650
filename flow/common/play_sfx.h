// The screen sound rule: a clip goes on the object's own sound source, which
// is started only if it is not already playing.
#pragma once

#include <string>

#include "engine/engine.h"

namespace sp {

void PlaySfx(GameObject& object, const std::string& clip);

}  // namespace sp
