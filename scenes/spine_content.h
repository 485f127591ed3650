// Registers the start-up and game scenes and the class-level state of the
// game's spine (controller, game data, facade).
#pragma once

namespace sp {

void RegisterSpineContent();  // once per fresh runtime; also starts a fresh services run

}  // namespace sp
