// Moves as a hand makes them: a press, a glide to the drop, a release, and
// a moment to look again before the next move.
#include "tools/autoplayer/autoplayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/world_access.h"
#include "flow/sign_in_page.h"
#include "platform/sdk/ad_screen.h"
#include "scenes/career_levels.h"
#include "scenes/game_scene.h"
#include "scenes/screens.h"

namespace sp {
namespace {

constexpr int kGlideStep = 3;   // frames between two pointer moves of a drag
constexpr int kIdleFrames = 2;  // a glance when there is nothing to do
// The close controls of the pages the services put in front of a screen.
constexpr const char* kPageCloseControls[] = {"BigAdClose",       "AdsPageClose", "NewsAdsClose",
                                              "VideoPopUpClose",  "closepopup",   "closepopupcoins",
                                              "TestVideoCloseBtn"};
// What the menu is asked for in turn: a game between each visit to the shop
// and to one of the services' pages.
constexpr const char* kMenuTour[] = {
    "Button-02", "Button-03",        "Button-02", "Btn-FreeCoins", "Button-02", "Btn-Leaderboard",
    "Button-02", "Btn-Achievements", "Button-02", "Btn-Share",     "Button-02", "Btn-Subscribe"};
constexpr int kScreenResponds = 50;  // frames a tap on a screen is given to take effect
constexpr const char* kSignInControls[] = {SignInPage::kAcceptControl, SignInPage::kGuestControl,
                                           SignInPage::kContinueControl};

Vec2 OnScreen(Vec3 world) {
  return WorldToScreen(world, MainCameraView());
}

bool Shown(ObjectRef r) {
  return r && r->ActiveInHierarchy();
}

}  // namespace

Autoplayer::Autoplayer(AutoplaySkill skill, uint64_t seed, int level, AutoplayPace pace)
    : skill_(skill),
      level_(level),
      pace_(pace),
      random_(seed ^ 0xD1B54A32D192ED03ull),
      planner_(std::move(skill), seed) {}

std::vector<HandStep> Autoplayer::Next() {
  if (AdScreen::Current()) return adCardMove();
  if (auto steps = pageMove()) return *steps;
  const std::string scene = ActiveSceneName();
  if (scene != scene_) {
    scene_ = scene;
    sceneSince_ = now_;
    sceneLook_ = random_.Between(pace_.screenLook.min, pace_.screenLook.max);
  }
  if (scene == kGameScene) return kitchenMove();
  inGame_ = false;
  ending_ = {};
  return screenMove(scene);
}

std::vector<HandStep> Autoplayer::wait(int frames) {
  now_ += frames / 50.0;
  return {{.kind = HandStep::Kind::Wait, .frames = frames}};
}

// A full-screen ad covers everything: it is watched until its close control
// shows, then closed.
std::vector<HandStep> Autoplayer::adCardMove() {
  if (!AdScreen::CloseControlShown()) return wait(10);
  return advance({{.kind = HandStep::Kind::CloseCard},
                  {.kind = HandStep::Kind::Wait, .frames = 1 + skill_.thinkFrames}});
}

// A promo page or a pop-up in front takes every press: it is closed by its
// close control, once that shows. The panels of the game are answered where
// their screens are played.
std::optional<std::vector<HandStep>> Autoplayer::pageMove() {
  ObjectRef page = InputOverlay();
  if (!page || page->overlay->back.empty()) return std::nullopt;
  ObjectRef close = page->FindChild(page->overlay->back);
  if (!Shown(close)) return wait(10);
  return advance(tap(ObjectScreenPosition(close)));
}

std::vector<HandStep> Autoplayer::kitchenMove() {
  const KitchenSight sight = view_.Look();
  // The labels read right from the game's first frame on, when the clock runs.
  if (!inGame_ && sight.kitchen && sight.clock > 0) {
    inGame_ = true;
    opening_ = sight;
    pauseAt_ = random_.Chance(pace_.pausedGameShare)
                   ? now_ + random_.Between(pace_.pauseAfter.min, pace_.pauseAfter.max)
                   : -1;
    lookAwayAt_ = nextLookAway();
  }
  if (sight.panel == PanelSight::Won || sight.panel == PanelSight::Failed) {
    if (ending_.panel == PanelSight::None) {
      ending_ = sight;
      endSince_ = now_;
      endLook_ = random_.Between(pace_.endPanelLook.min, pace_.endPanelLook.max);
    }
    if (level_ > 0) {
      finished_ = true;
      return wait(1);
    }
    if (now_ - endSince_ < endLook_) return wait(10);
    ending_ = {};
    return advance(tapNamed("End-Menu"));
  }
  if (auto steps = paceMove(sight)) return *steps;
  const KitchenMove move = planner_.Next(sight, now_);
  std::vector<HandStep> steps;
  if (move.kind == KitchenMove::Kind::Drag) steps = drag(move.from, move.to);
  if (move.kind == KitchenMove::Kind::Tap) steps = tap(OnScreen(move.from));
  return steps.empty() ? wait(kIdleFrames) : counted(std::move(steps));
}

// What the planner would not do: a pause at the planned moment, a pause
// held for its length, and an offer looked at and maybe answered. Nothing
// when the planner's move stands (it resumes a pause and closes an offer).
std::optional<std::vector<HandStep>> Autoplayer::paceMove(const KitchenSight& sight) {
  if (sight.panel != panel_) {
    panel_ = sight.panel;
    panelSince_ = now_;
    panelLook_ = random_.Between(pace_.offerLook.min, pace_.offerLook.max);
    watchOffer_ = random_.Chance(pace_.videoOfferShare);
    offerAnswered_ = false;
  }
  if (sight.panel == PanelSight::Paused) {
    if (now_ - panelSince_ < pauseLength_) return wait(10);
    return std::nullopt;
  }
  if (sight.panel == PanelSight::ContinueOffer || sight.panel == PanelSight::LivesOffer)
    return offerMove(sight);
  if (sight.panel != PanelSight::None) return std::nullopt;
  if (lookAwayAt_ >= 0 && now_ >= lookAwayAt_) return lookAway();
  if (pauseAt_ < 0 || now_ < pauseAt_) return std::nullopt;
  pauseAt_ = -1;
  pauseLength_ = random_.Between(pace_.pauseLength.min, pace_.pauseLength.max);
  return advance(tapNamed("PauseBtn"));
}

std::optional<std::vector<HandStep>> Autoplayer::offerMove(const KitchenSight& sight) {
  if (now_ - panelSince_ < panelLook_) return wait(10);
  if (!watchOffer_ || offerAnswered_) return std::nullopt;
  // Once: when no video comes, or one that pays nothing, the offer is closed.
  offerAnswered_ = true;
  return advance(tapNamed(sight.panel == PanelSight::ContinueOffer ? "ContinueGame" : "adLives"));
}

std::optional<std::vector<HandStep>> Autoplayer::lookAway() {
  const double length = random_.Between(pace_.lookAwayLength.min, pace_.lookAwayLength.max);
  std::vector<HandStep> steps = wait(static_cast<int>(length * 50));
  lookAwayAt_ = nextLookAway();
  return steps;
}

double Autoplayer::nextLookAway() {
  if (pace_.lookAwayEvery.max <= 0) return -1;
  return now_ + random_.Between(pace_.lookAwayEvery.min, pace_.lookAwayEvery.max);
}

std::vector<HandStep> Autoplayer::drag(Vec3 from, Vec3 to) const {
  std::vector<HandStep> steps{{.kind = HandStep::Kind::Down, .at = OnScreen(from)},
                              {.kind = HandStep::Kind::Wait, .frames = 1}};
  const int glides = std::max(1, skill_.travelFrames / kGlideStep);
  for (int i = 1; i <= glides; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(glides);
    const float s = t * t * (3 - 2 * t);
    steps.push_back({.kind = HandStep::Kind::Move, .at = OnScreen(from + (to - from) * s)});
    steps.push_back({.kind = HandStep::Kind::Wait, .frames = i == glides ? 2 : kGlideStep});
  }
  steps.push_back({.kind = HandStep::Kind::Up});
  steps.push_back({.kind = HandStep::Kind::Wait, .frames = 1 + skill_.thinkFrames});
  return steps;
}

std::vector<HandStep> Autoplayer::tap(Vec2 at) const {
  return {{.kind = HandStep::Kind::Down, .at = at},
          {.kind = HandStep::Kind::Wait, .frames = 1},
          {.kind = HandStep::Kind::Up},
          {.kind = HandStep::Kind::Wait, .frames = 1 + skill_.thinkFrames}};
}

std::vector<HandStep> Autoplayer::tapNamed(const char* name) const {
  ObjectRef r = FindByName(name);
  if (!Shown(r)) return {};
  return tap(ObjectScreenPosition(r));
}

// A page in front owns the input, so what lies under it takes no tap: the
// page is closed by its own close control first (several pages have one of
// the same name, so it is looked for on the page itself).
std::vector<HandStep> Autoplayer::closeOverlay() const {
  ObjectRef page = InputOverlay();
  if (!page || !page->overlay || page->overlay->back.empty()) return {};
  ObjectRef close = page->FindChild(page->overlay->back);
  return Shown(close) ? tap(ObjectScreenPosition(close)) : std::vector<HandStep>{};
}

// The highest open level whose button is in view, or the one asked for.
std::string Autoplayer::levelToPlay() const {
  if (level_ > 0) return "Level-" + std::to_string(level_);
  std::string best;
  for (int n = 1; n <= kCareerLevelCount; ++n) {
    ObjectRef button = FindByName("Level-" + std::to_string(n));
    ObjectRef label = FindByName("LevelLabel-" + std::to_string(n));
    if (!Shown(button) || !label || !label->label || label->label->text == "Locked") continue;
    const Vec2 at = ObjectScreenPosition(button);
    if (at.x > 0 && at.x < static_cast<float>(ScreenWidth())) best = button->name;
  }
  return best;
}

std::vector<HandStep> Autoplayer::screenMove(const std::string& scene) {
  if (now_ - sceneSince_ < sceneLook_) return wait(10);
  std::vector<HandStep> steps = closeOverlay();
  for (const char* control : kPageCloseControls)
    if (steps.empty()) steps = tapNamed(control);
  if (!steps.empty()) return advance(steps);
  if (scene == kMenuScene) {
    // The daily gift, when it is offered: today's card is the one that pulses
    // and answers a touch.
    for (int day = 1; day <= 4 && steps.empty(); ++day) {
      ObjectRef card = FindByName("ClaimDay" + std::to_string(day));
      if (Shown(card) && card->collider && card->collider->enabled && card->WorldScale().x > 0.5f)
        steps = tap(ObjectScreenPosition(card));
    }
    if (!steps.empty()) return advance(steps);
    steps = tapNamed(kMenuTour[menuTaps_ % std::size(kMenuTour)]);
    if (!steps.empty()) ++menuTaps_;
  }
  if (scene == kLevelSelectionScene) steps = tapNamed(levelToPlay().c_str());
  if (scene == kSignInScene)
    for (const char* control : kSignInControls)
      if (steps.empty()) steps = tapNamed(control);
  if (scene == kShopScene) steps = tapNamed("BackButton");
  return advance(steps);
}

std::vector<HandStep> Autoplayer::advance(std::vector<HandStep> steps) {
  if (steps.empty()) return wait(10);
  steps.push_back({.kind = HandStep::Kind::Wait, .frames = kScreenResponds});
  return counted(std::move(steps));
}

std::vector<HandStep> Autoplayer::counted(std::vector<HandStep> steps) {
  for (const HandStep& s : steps) now_ += s.frames / 50.0;
  return steps;
}

std::string Autoplayer::DriverLines(const std::vector<HandStep>& steps) {
  std::string lines;
  char line[64];
  for (const HandStep& s : steps) {
    switch (s.kind) {
      case HandStep::Kind::Down:
        std::snprintf(line, sizeof line, "down %.1f %.1f\n", s.at.x, s.at.y);
        break;
      case HandStep::Kind::Move:
        std::snprintf(line, sizeof line, "move %.1f %.1f\n", s.at.x, s.at.y);
        break;
      case HandStep::Kind::Up:
        std::snprintf(line, sizeof line, "up\n");
        break;
      case HandStep::Kind::Wait:
        std::snprintf(line, sizeof line, "frames %d\n", s.frames);
        break;
      case HandStep::Kind::CloseCard:
        std::snprintf(line, sizeof line, "sdk close\n");
        break;
    }
    lines += line;
  }
  return lines;
}

}  // namespace sp
