// The spine's scenes and class-level state.
#include "scenes/spine_content.h"

#include "engine/engine.h"
#include "kitchen/main_game_controller.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"
#include "scenes/startup_scene.h"
#include "services/game_data.h"
#include "services/j_ads_bridge.h"

namespace sp {

void RegisterSpineContent() {
  RegisterScene(kStartupScene, BuildStartupScene);
  RegisterScene(kGameScene, BuildGameScene);
  MainGameController::RegisterClassState();
  GameData::RegisterClassState();
  JAdsBridge::RegisterClassState();
  // A fresh runtime is a fresh run of the app.
  JAdsBridge::ResetRun();
}

}  // namespace sp
