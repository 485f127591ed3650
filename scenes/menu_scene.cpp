// "Menu-qz": free play, the career map and the upgrade shop.
#include "flow/balances_note.h"
#include "flow/menu_controller.h"
#include "scenes/daily_reward_layout.h"
#include "scenes/player_services_content.h"
#include "scenes/screen_parts.h"
#include "scenes/screens.h"
#include "scenes/settings_layout.h"

namespace sp {
namespace {

// What each of the two balances is, on the first menu of a save.
void AddBalancesNote() {
  ObjectRef note = AddPicture("BalancesNote", "panel_dark", {-0.6f, -4.35f, 0}, {7.2f, 1.1f});
  // Icons and texts are children of the note, so their positions are relative to it. Each icon
  // shares its y with its line of text: 0.22 for money, -0.24 for reward coins.
  AddPicture("BalancesNoteMoney", "icon_money", {-3.2f, 0.22f, -0.05f}, {0.45f, 0.45f}, note);
  AddPicture("BalancesNoteCoin", "icon_coin", {-3.2f, -0.24f, -0.05f}, {0.4f, 0.4f}, note);
  const auto line = [&](const char* name, const char* text, float y) {
    ObjectRef l = AddText(name, text, {-2.85f, y, -0.05f}, 0.27f, note);
    // Left alignment makes x -2.85 the start of the text; at the full width of 6.3 it ends at
    // 3.45, inside the panel's half width of 3.6.
    l->label->align = Label::Align::Left;
    l->label->maxWidth = 6.3f;
  };
  line("BalancesNoteMoneyText", "Coins: $ are career prizes; they buy kitchen upgrades", 0.22f);
  line("BalancesNoteCoinText", "Reward coins come from daily gifts, sign-in and sharing", -0.24f);
  note->Attach(std::make_unique<BalancesNote>());
}

}  // namespace

void BuildMenuScene() {
  AddScreenCamera();
  AddPicture("Background", "menu_background", {0, 0, kBackgroundZ}, {kScreenWidth, kScreenHeight});
  AddText("Title", "Sandpiper Bistro", {0, 3.2f, 0}, 1.1f);
  ObjectRef money = AddText("PlayerMoney", "Coins: $0", {-7.6f, 4.3f, 0}, 0.45f);
  // The text starts at a fixed x, so a longer amount grows to the right, away from the icon that
  // ends at -7.8.
  money->label->align = Label::Align::Left;
  AddPicture("MoneyIcon", "icon_money", {-8.2f, 4.3f, 0}, {0.8f, 0.8f});
  AddButton("Button-01", "button_play", {0, 1, 0}, {4.4f, 1.3f}, "Free Play");
  AddButton("Button-02", "button_career", {0, -0.7f, 0}, {4.4f, 1.3f}, "Career");
  AddButton("Button-03", "button_shop", {0, -2.4f, 0}, {4.4f, 1.3f}, "Upgrade Shop");
  AddDailyReward();
  AddBalancesNote();
  AddPlayerServicesMenu();
  AddSettingsPanel();
  ObjectRef controller = AddController("MenuController");
  // The tap sound and the ref to the money text are set before Attach, which takes ownership and
  // leaves menu empty.
  auto menu = std::make_unique<MenuController>();
  menu->tapSfx = "tap";
  menu->playerMoney = money;
  controller->Attach(std::move(menu));
}

}  // namespace sp
