// The scene registry of the game.
#include "scenes/game_content.h"

#include "engine/engine.h"
#include "scenes/spine_content.h"

namespace sp {

void RegisterGameContent() {
  RegisterSpineContent();
}

}  // namespace sp
