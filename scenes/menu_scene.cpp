// "Menu-qz": free play, the career map and the upgrade shop.
#include "flow/menu_controller.h"
#include "scenes/daily_reward_layout.h"
#include "scenes/player_services_content.h"
#include "scenes/screen_parts.h"
#include "scenes/screens.h"
#include "scenes/settings_layout.h"

namespace sp {

void BuildMenuScene() {
  AddScreenCamera();
  AddPicture("Background", "menu_background", {0, 0, kBackgroundZ}, {kScreenWidth, kScreenHeight});
  AddText("Title", "Sandpiper Bistro", {0, 3.2f, 0}, 1.1f);
  ObjectRef money = AddText("PlayerMoney", "Coins: $0", {-6, 4.3f, 0}, 0.45f);
  AddButton("Button-01", "button_play", {0, 1, 0}, {4.4f, 1.3f}, "Free Play");
  AddButton("Button-02", "button_career", {0, -0.7f, 0}, {4.4f, 1.3f}, "Career");
  AddButton("Button-03", "button_shop", {0, -2.4f, 0}, {4.4f, 1.3f}, "Upgrade Shop");
  AddDailyReward();
  AddPlayerServicesMenu();
  AddSettingsPanel();
  ObjectRef controller = AddController("MenuController");
  auto menu = std::make_unique<MenuController>();
  menu->tapSfx = "tap";
  menu->playerMoney = money;
  controller->Attach(std::move(menu));
}

}  // namespace sp
