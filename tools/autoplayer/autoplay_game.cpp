// The loop: the autoplayer's steps become pointer input and fixed 1/50 s
// frames, exactly as the driver would run them.
#include "tools/autoplayer/autoplay_game.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "flow/career_stars.h"
#include "platform/headless/driver.h"
#include "platform/sdk/ad_screen.h"
#include "scenes/screens.h"
#include "services/game_data.h"

namespace sp {
namespace {

// No level lasts this long, even with its continue: a game still running
// then has stalled and counts as lost.
constexpr double kLongestGame = 30 * 60;

}  // namespace

void AutoplayGame::Run(const HandStep& step, const FrameDone& frameDone) {
  switch (step.kind) {
    case HandStep::Kind::Down:
      FeedPointerDown(step.at);
      break;
    case HandStep::Kind::Move:
      FeedPointerMove(step.at);
      break;
    case HandStep::Kind::Up:
      FeedPointerUp();
      break;
    case HandStep::Kind::CloseCard:
      AdScreen::Close();
      break;
    case HandStep::Kind::Wait:
      for (int i = 0; i < step.frames; ++i) {
        if (!frameDone) {
          RunFrame(Driver::kFrameSeconds);
          continue;
        }
        const auto start = std::chrono::steady_clock::now();
        RunFrame(Driver::kFrameSeconds);
        frameDone(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      }
      break;
  }
}

std::string AutoplayResult::Json() const {
  return nlohmann::ordered_json{{"level", level},     {"seed", seed},           {"skill", skill},
                                {"won", won},         {"money", money},         {"goal", goal},
                                {"seconds", seconds}, {"livesUsed", livesUsed}, {"stars", stars}}
      .dump();
}

AutoplayResult AutoplayGame::Play(int level, const AutoplaySkill& skill, uint64_t seed,
                                  const FrameDone& frameDone) {
  // The career map opens on the page of the next level to play.
  Prefs().SetInt(GameData::kUserLevelAdvance, level - 1);
  Prefs().DeleteKey(GameData::kCareerStarsWord + std::to_string(level));  // this game's alone
  LoadSceneNow(kLevelSelectionScene);
  Autoplayer player(skill, seed, level);
  while (!player.Finished() && player.Seconds() < kLongestGame)
    for (const HandStep& step : player.Next()) Run(step, frameDone);
  const KitchenSight& start = player.Opening();
  const KitchenSight& end = player.Ending();
  return {.level = level,
          .seed = seed,
          .skill = skill.name,
          .won = end.panel == PanelSight::Won,
          .money = end.money,
          .goal = end.goal,
          .seconds = start.clock - end.clock,
          .livesUsed = start.lives - end.lives,
          .stars = CareerStars::Best(level)};
}

}  // namespace sp
