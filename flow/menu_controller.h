// MenuController: the main menu, "Menu-qz": free play, the career map or the
// upgrade shop.
#pragma once

#include <string>

#include "engine/engine.h"

namespace sp {

class MenuController : public ComponentOf<MenuController> {
 public:
  static constexpr const char* kClassName = "MenuController";

  float buttonAnimationSpeed = 9;
  bool canTap = true;     // the tap handler runs this frame
  std::string tapSfx;     // clip id
  ObjectRef playerMoney;  // money label
  ObjectRef hitInfo;      // the last tap's hit
  // A choice has been made and its scene is loading; later taps are ignored
  // so a second choice cannot rewrite "gameMode" under the first.
  bool sceneRequested = false;

  void Created() override;
  void Started() override;
  void Step() override;
  void Fields(FieldVisitor& v) override;

  Routine tapManager();
  Routine animateButton(ObjectRef _btn);
  void playSfx(const std::string& _clip);

 private:
  Routine choose(ObjectRef button, const char* gameMode, const char* scene);
};

}  // namespace sp
