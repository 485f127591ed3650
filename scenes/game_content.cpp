// The scene registry of the game.
#include "scenes/game_content.h"

#include "engine/engine.h"

namespace sp {
namespace {

void BuildStartup() {
  ObjectTemplate camera{.name = "Main Camera", .tag = "MainCamera", .position = {0, 0, -10}};
  camera.With<Camera>();
  Instantiate(camera);
  ObjectTemplate title{.name = "Title"};
  title.label = Label{.text = "Sandpiper Bistro", .size = 1};
  Instantiate(title);
}

}  // namespace

void RegisterGameContent() {
  RegisterScene(kStartupScene, BuildStartup);
}

}  // namespace sp
