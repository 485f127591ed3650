// The screens are read after every frame, the effects as they are emitted.
#include "tools/ads_timeline/ad_session.h"

#include "engine/engine.h"
#include "platform/sdk/atlas_sdk_simulator.h"
#include "platform/sdk/vista_sdk_simulator.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"
#include "scenes/screens.h"
#include "tools/ads_timeline/ad_effect_reader.h"
#include "tools/autoplayer/autoplay_game.h"
#include "tools/autoplayer/kitchen_view.h"

namespace sp {
namespace {

void SetFill(const AdSessionOptions& o) {
  if (AtlasSdkSimulator* atlas = AtlasSdkSimulator::Installed())
    atlas->Command(o.atlasFill ? "fill on" : "fill off");
  if (VistaSdkSimulator* vista = VistaSdkSimulator::Installed())
    for (const char* placement : {"display", "video", VistaSdk::kDefaultPlacement})
      vista->Command(std::string("ready ") + placement + (o.vistaFill ? " on" : " off"));
}

std::string GameScreen(PanelSight panel) {
  switch (panel) {
    case PanelSight::None:
      break;
    case PanelSight::Paused:
      return "pause";
    case PanelSight::ContinueOffer:
      return "continue offer";
    case PanelSight::LivesOffer:
      return "lives offer";
    case PanelSight::Won:
      return "level won";
    case PanelSight::Failed:
      return "level lost";
  }
  return "kitchen";
}

// The screen the player is on: the scene, or in a game the panel in front.
std::string ScreenNow(KitchenView& view) {
  const std::string scene = ActiveSceneName();
  if (scene == kGameScene) return GameScreen(view.Panel());
  if (scene == kStartupScene) return "start-up";
  if (scene == kSignInScene) return "sign-in";
  if (scene == kMenuScene) return "menu";
  if (scene == kLevelSelectionScene) return "career map";
  if (scene == kShopScene) return "shop";
  return scene;
}

}  // namespace

AdTimeline AdSession::Play(const AdSessionOptions& o) {
  SetFill(o);
  AdTimeline timeline;
  AdEffectReader reader;
  const double start = UnscaledTime();
  const auto now = [start] { return UnscaledTime() - start; };
  std::string screen;
  KitchenView view;
  const auto look = [&](double) {
    screen = ScreenNow(view);
    timeline.Enter(now(), screen);
  };
  // A decision's screen is read as it is made: the pause panel, say, comes
  // up in the same frame as its request.
  SetEffectListener([&](const Effect& e) {
    reader.Read(e, now(), Time(), e.kind == "ad_decision" ? ScreenNow(view) : screen);
  });
  LoadSceneNow(kStartupScene);
  look(0);
  Autoplayer player(*AutoplaySkill::Named(o.skill), o.seed, 0, AutoplayPace::Person());
  const double end = o.minutes * 60;
  while (now() < end) {
    for (const HandStep& step : player.Next()) AutoplayGame::Run(step, look);
    // Kept until taken, as for the driver's dump: read already, so dropped.
    TakeEffects();
    TakeLogLines();
  }
  SetEffectListener(nullptr);
  timeline.decisions = std::move(reader.Decisions());
  timeline.EndAt(end);
  return timeline;
}

}  // namespace sp
