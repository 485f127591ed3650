// Game-qz: what the game controller needs — camera, text displays, seats,
// decorations, the end-of-game, continue and extra-lives panels — then the
// kitchen's stations. Data only.
#include "scenes/game_scene.h"

#include <string>
#include <vector>

#include "engine/engine.h"
#include "kitchen/end_game_summary.h"
#include "kitchen/main_game_controller.h"
#include "scenes/kitchen_layout.h"
#include "scenes/screen_parts.h"
#include "scenes/screens.h"
#include "scenes/video_pop_up_layout.h"

namespace sp {
namespace {

// Builds the game screen by filling ObjectTemplate values, instantiating them and wiring the
// resulting refs into components. Small helpers shape the repeated parts: text boxes, buttons and
// hidden panels. BuildGameScene makes the displays, seats, decorations and panels before the
// controller, whose fields refer to them. The kitchen stations come after it, because
// AddKitchenStations takes the live controller and fills in its customer templates.
constexpr float kPanelZ = -5;      // panels in front of the kitchen, so they take the taps
// Children are placed relative to their panel, so a button ends up at z -5 - 0.1 = -5.1; a smaller
// z is nearer to the viewer.
constexpr float kButtonZ = -0.1f;  // a panel's buttons in front of the panel

ObjectRef Make(ObjectTemplate t) {
  return Instantiate(t);
}

// A head-up box with a small caption along its top, so money and goal, both
// in "$", read apart at a glance.
ObjectTemplate TextDisplay(std::string name, Vec3 position, std::string text, std::string caption) {
  // The name is copied, not moved, because the caption child below still needs it for its own
  // name, such as "MoneyTextCaption".
  ObjectTemplate t{.name = name, .position = position};
  t.look = Look{.picture = "hud_box", .size = {3, 1}};
  t.label = Label{.text = std::move(text), .size = 0.38f, .maxWidth = 2.7f};
  ObjectTemplate top{.name = name + "Caption", .position = {0, 0.36f, -0.01f}};
  top.label = Label{.text = std::move(caption), .size = 0.18f, .color = {1, 0.86f, 0.55f, 1}};
  t.Child(top);
  return t;
}

ObjectTemplate Button(std::string name, Vec3 position, std::string picture) {
  ObjectTemplate t{.name = std::move(name), .position = position};
  t.look = Look{.picture = std::move(picture), .size = {2.4f, 0.9f}};
  // The tap area has the same size as the picture; a caller that resizes a button has to change
  // both.
  t.collider = BoxCollider{.size = {2.4f, 0.9f}};
  return t;
}

// A hidden panel that, once shown, owns the input: the kitchen behind it
// takes no press, drag or release.
ObjectTemplate Panel(std::string name, std::string picture) {
  ObjectTemplate t{.name = std::move(name), .active = false, .position = {0, 0, kPanelZ}};
  t.look = Look{.picture = std::move(picture), .size = {9, 6}};
  t.collider = BoxCollider{.size = {9, 6}};
  t.overlay = Overlay{};
  return t;
}

// Instantiates the whole panel first and attaches EndGameSummary afterwards, because the
// component's fields are refs to live children, which FindChild looks up by name.
ObjectRef MakeEndGamePlane() {
  ObjectTemplate t = Panel("EndGamePlane", "panel_end");
  ObjectTemplate status{.name = "EndGameStatus", .position = {0, 1.65f, kButtonZ}};
  status.look = Look{.picture = "end_level_complete", .size = {5.4f, 1.8f}};
  t.Child(status);
  for (int i = 0; i < 3; ++i) {
    // The stars are centred on the panel at x -1.1, 0 and 1.1, and start hidden.
    ObjectTemplate star{.name = "EndStar" + std::to_string(i + 1),
                        .active = false,
                        .position = {-1.1f + 1.1f * static_cast<float>(i), 0.35f, kButtonZ}};
    star.look = Look{.picture = "icon_star", .size = {0.9f, 0.9f}};
    t.Child(star);
  }
  ObjectTemplate summary{.name = "EndSummary", .position = {0, -0.6f, kButtonZ}};
  summary.label = Label{.text = "", .size = 0.32f, .color = {0.3f, 0.16f, 0.08f, 1}, .maxWidth = 8};
  t.Child(summary);
  // Takes the button by value and returns the changed copy, so it can wrap a Button() call
  // directly.
  const auto captioned = [](ObjectTemplate button, std::string caption) {
    button.label = Label{.text = std::move(caption), .size = 0.4f, .maxWidth = 1.5f};
    button.label->color = {1, 1, 1, 1};
    return button;
  };
  t.Child(captioned(Button("End-Restart", {-2.8f, -1.95f, kButtonZ}, "button_restart"), "Retry"));
  t.Child(captioned(Button("End-Menu", {0, -1.95f, kButtonZ}, "button_menu"), "Menu"));
  t.Child(captioned(Button("End-Next", {2.8f, -1.95f, kButtonZ}, "button_next"), "Next"));
  ObjectRef plane = Make(t);
  auto summaryOf = std::make_unique<EndGameSummary>();
  // These lookups depend on the exact names given to the children above, so rename both places
  // together. The stars are pushed in the order EndStar1 to EndStar3, left to right.
  summaryOf->summary = plane->FindChild("EndSummary");
  for (int i = 1; i <= 3; ++i)
    summaryOf->stars.push_back(plane->FindChild("EndStar" + std::to_string(i)));
  summaryOf->restartButton = plane->FindChild("End-Restart");
  summaryOf->menuButton = plane->FindChild("End-Menu");
  // The panel takes ownership here; summaryOf is empty afterwards, so its fields must be filled
  // before this line.
  plane->Attach(std::move(summaryOf));
  return plane;
}

ObjectRef MakeOfferPanel(std::string name, std::string picture, std::string watchButton,
                         std::string watchPicture, std::string closeButton) {
  ObjectTemplate t = Panel(std::move(name), std::move(picture));
  t.Child(Button(std::move(watchButton), {0, -0.8f, kButtonZ}, std::move(watchPicture)));
  // With the 0.8 size set below, the button spans x 3.6 to 4.4 and y 2.2 to 3.0, inside the top
  // right corner of the 9 x 6 panel.
  ObjectTemplate close = Button(std::move(closeButton), {4, 2.6f, kButtonZ}, "button_close");
  // Both optional parts can be dereferenced because Button() has filled them.
  close.look->size = close.collider->size = {0.8f, 0.8f};
  t.Child(close);
  return Make(t);
}

}  // namespace

void BuildGameScene() {
  AddScreenCamera();

  // At z 5 the picture lies behind the decorations at 1 and the seats at 0.4.
  ObjectTemplate background{.name = "Background", .position = {0, 0, 5}};
  background.look = Look{.picture = "game_background", .size = {17.8f, 10}};
  Make(background);

  ObjectRef money = Make(TextDisplay("MoneyText", {-6.5f, 4.3f, 0}, "$0", "MONEY MADE"));
  ObjectRef mission = Make(TextDisplay("MissionText", {-3, 4.3f, 0}, "$0", "GOAL"));
  ObjectRef clock = Make(TextDisplay("TimeText", {2.2f, 4.3f, 0}, "00 : 00", "TIME"));
  ObjectRef livesText = Make(TextDisplay("LivesText", {5.6f, 4.3f, 0}, "3", "LIVES"));
  ObjectTemplate pause = Button("PauseBtn", {8.05f, 4.3f, 0}, "button_pause");
  // At 1.6 wide the button ends at x 8.05 + 0.8 = 8.85, just inside the view's right edge at 8.9.
  pause.look->size = pause.collider->size = {1.6f, 0.9f};
  Make(pause);

  // Six seats along the counter; customers walk in from the left at y 0.8.
  std::vector<Vec3> seats;
  for (int i = 0; i < 6; ++i) {
    // Seats are 2.4 apart and symmetric about the centre: x runs -6, -3.6, -1.2, 1.2, 3.6, 6.
    const Vec3 at{-6 + 2.4f * static_cast<float>(i), 0.8f, 0.4f};
    ObjectTemplate seat{.name = "Seat" + std::to_string(i + 1), .position = at};
    seat.look = Look{.picture = "seat", .size = {1.2f, 1.2f}};
    Make(seat);
    seats.push_back(at);
  }

  // Decoration i is shown when upgrade i+1 ("shopItem-" + (i+1)) is owned.
  std::vector<ObjectRef> decorations;
  const Vec3 decorationAt[] = {{-7.5f, 2.6f, 1}, {0, 2.9f, 1}, {7.5f, 2.6f, 1}};
  for (int i = 0; i < 3; ++i) {
    ObjectTemplate d{
        .name = "Decoration" + std::to_string(i + 1), .active = false, .position = decorationAt[i]};
    d.look = Look{.picture = "decoration_" + std::to_string(i + 1), .size = {2, 2}};
    decorations.push_back(Make(d));
  }

  ObjectRef endGamePlane = MakeEndGamePlane();
  ObjectRef continuePlane = MakeOfferPanel("ContinueGamePlane", "panel_continue", "ContinueGame",
                                           "button_continue_video", "CloseBtnCon");
  ObjectRef livesPanel =
      MakeOfferPanel("AdLivesPanel", "panel_lives", "adLives", "button_lives_video", "CloseBtnAd");

  ObjectTemplate controller{.name = "GameController", .tag = "GameController"};
  controller.sound = SoundSource{};
  // The callback captures this function's locals by reference, so it must not be run after
  // BuildGameScene returns.
  controller.With<MainGameController>([&](MainGameController& c) {
    // One flag per seat, all free at the start; index i refers to the same seat here and in
    // seatPositions.
    c.availableSeatForCustomers.assign(seats.size(), true);
    c.seatPositions = seats;
    c.additionalItems = decorations;
    c.endGamePlane = endGamePlane;
    c.continueGamePlane = continuePlane;
    c.adLivesPanel = livesPanel;
    c.endGameStatus = endGamePlane->FindChild("EndGameStatus");
    // Entry 0 is the picture EndGameStatus already starts with; entry 1 is the one for a failed
    // level.
    c.endGameTextures = {"end_level_complete", "end_level_failed"};
    c.nextButton = endGamePlane->FindChild("End-Next");
    c.moneyText = money;
    c.missionText = mission;
    c.timeText = clock;
    c.lives = livesText;
    c.timeEndSfx = "time_end";
    c.winSfx = "win";
    c.loseSfx = "lose";
  });
  ObjectRef controllerObject = Make(controller);
  // Needs the component that Make has just created. The call clears the controller's customers
  // list before filling it, so entries added earlier would be lost.
  AddKitchenStations(*controllerObject->GetComponent<MainGameController>());
  AddPauseControls();
  AddVideoPopUps();
}

}  // namespace sp
