// Player-services objects, the free-credit page's layout and the menu's controls.
// The free-credit page is laid out in canvas pixels (72 make one world unit).
#include "scenes/player_services_content.h"

#include <memory>
#include <string>

#include "ads/j_ads_handler.h"
#include "platform/sdk/beacon_sdk_simulator.h"
#include "platform/sdk/game_services_simulator.h"
#include "platform/sdk/open_url.h"
#include "player_services/j_beacon_manager.h"
#include "player_services/j_facebook.h"
#include "player_services/j_free_credit.h"
#include "player_services/j_game_services.h"
#include "player_services/services_menu_bar.h"
#include "player_services/subscribe_button.h"
#include "scenes/screen_parts.h"

namespace sp {
namespace {

constexpr int kAdLayer = 1;  // the ad canvas's layer
// In canvas pixels. Columns at x -210 and 210 leave 40 between buttons, and rows 120 apart leave
// 24, so a larger size needs the positions in AddFreeCreditPage moved too.
constexpr Vec2 kCreditButton{380, 96};

// A button of the free-credit page, on the ad canvas's layer.
ObjectRef CreditButton(const std::string& name, const std::string& picture, Vec2 at,
                       const std::string& caption, ObjectRef page) {
  // The caption is passed empty so that AddButton makes no label. It would derive a text size of
  // 38.4 from the 96-pixel height; the label set below uses 27 and a width limit of about 334
  // pixels.
  ObjectRef button = AddButton(name, picture, {at.x, at.y, kOnPanelZ}, kCreditButton, "", page);
  button->layer = kAdLayer;
  button->label = Label{.text = caption, .size = 27, .maxWidth = kCreditButton.x * 0.88f};
  // White does not read on the grey of a button that is off.
  if (picture == "button_grey") button->label->color = {0.24f, 0.17f, 0.14f, 1};
  return button;
}

// Lays out two columns of three buttons and gives each one to the JFreeCredit that ends up on the
// page. Without a page it only logs, and the rest of the player services are already in place by
// then.
void AddFreeCreditPage(JAdsHandler& handler) {
  ObjectRef page = handler.freeCreditPage;
  if (!page) return Log("AddPlayerServices: no free-credit page on the ad canvas");
  auto credit = std::make_unique<JFreeCredit>();
  credit->subscribeYT =
      CreditButton("FreeCreditSubscribe", "button_red", {-210, 120}, "Subscribe\n+1000", page);
  credit->watchBtn =
      CreditButton("FreeCreditWatch", "button_blue", {210, 120}, "Watch a video\n+50", page);
  credit->shareNormal =
      CreditButton("FreeCreditShare", "button_green", {-210, 0}, "Share with a friend\n+200", page);
  credit->shareGroup = CreditButton("FreeCreditShareGroup", "button_green", {210, 0},
                                    "Share with a group\n+1000", page);
  credit->signInGS =
      CreditButton("FreeCreditSignIn", "button_blue", {-210, -120}, "Sign in\n+250", page);
  credit->signInF =
      CreditButton("FreeCreditSocial", "button_grey", {210, -120}, "Social sign-in", page);
  credit->pageCamera = handler.camera_Ads;
  // Attached last, when its buttons and camera are filled in. The move leaves `credit` empty, so
  // nothing may be set through it after this.
  page->Attach(std::move(credit));
}

}  // namespace

// Both objects are made inactive and only handed to the ad display handler, which has to exist
// under `servicesRoot` already. If it does not, they stay there switched off and the free-credit
// page gets no buttons.
void AddPlayerServices(ObjectRef servicesRoot) {
  ObjectTemplate services{.name = "GameServices", .active = false};
  services.With<JGameServices>().With<JFacebook>();
  const ObjectRef servicesObject = Instantiate(services, {}, 0, servicesRoot);
  ObjectTemplate beacon{.name = "BeaconManager", .active = false};
  beacon.With<JBeaconManager>();
  const ObjectRef beaconObject = Instantiate(beacon, {}, 0, servicesRoot);
  auto* handler = servicesRoot->GetComponentInChildren<JAdsHandler>();
  if (!handler) return Log("AddPlayerServices: no ad display handler; game services stay off");
  handler->gameServices = servicesObject;
  handler->beaconManager = beaconObject;
  AddFreeCreditPage(*handler);
}

// The four icons are 1.3 tall and 1.5 apart, leaving 0.2 between them. ServicesMenuBar is given no
// references here: the icons carry the names from its own constants, so keep using those. The
// subscribe button has a component of its own instead.
void AddPlayerServicesMenu() {
  const Vec2 icon{1.3f, 1.3f};
  AddButton(ServicesMenuBar::kLeaderboardControl, "icon_leaderboard", {-7.9f, 2.2f, 0}, icon);
  AddButton(ServicesMenuBar::kAchievementsControl, "icon_trophy", {-7.9f, 0.7f, 0}, icon);
  AddButton(ServicesMenuBar::kShareControl, "icon_share", {-7.9f, -0.8f, 0}, icon);
  AddButton(ServicesMenuBar::kFreeCoinsControl, "icon_coin", {-7.9f, -2.3f, 0}, icon);
  AddButton("Btn-Subscribe", "button_red", {-6.2f, -3.9f, 0}, {3.6f, 1}, "Subscribe  +1000")
      ->Attach(std::make_unique<SubscribeButton>());
  AddController("ServicesMenuBar")->Attach(std::make_unique<ServicesMenuBar>());
}

void RegisterPlayerServicesContent() {
  GameServicesSimulator::Install();
  InstallBrowserCommand();
  BeaconSdkSimulator::Install();
}

}  // namespace sp
