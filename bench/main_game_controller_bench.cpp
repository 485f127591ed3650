// The game controller's frame step: a career game with six seats, every one
// taken, so the free-seat search, the clock and money texts and the end check
// run every frame. Arg 0 runs the same world without the controller, the
// engine's own share of the frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "kitchen/main_game_controller.h"
#include "platform/prefs/memory_pref_store.h"

namespace sp {
namespace {

ObjectRef Display(const std::string& name) {
  ObjectTemplate t{.name = name};
  t.label = Label{.text = ""};
  return Instantiate(t);
}

ObjectRef Panel(const std::string& name) {
  ObjectTemplate t{.name = name, .active = false};
  t.look = Look{.picture = name};
  return Instantiate(t);
}

void BuildGame(MemoryPrefStore& prefs, bool withController) {
  prefs.SetText("gameMode", "CAREER");
  prefs.SetInt("careerAvailableTime", 1'000'000'000);  // never runs out here
  prefs.SetInt("careerGoalBallance", 1'000'000);
  InitRuntime({.prefs = &prefs});
  std::vector<ObjectRef> decorations = {Panel("Decoration1"), Panel("Decoration2"),
                                        Panel("Decoration3")};
  ObjectRef money = Display("MoneyText");
  ObjectRef mission = Display("MissionText");
  ObjectRef clock = Display("TimeText");
  ObjectRef lives = Display("LivesText");
  ObjectRef end = Panel("EndGamePlane");
  ObjectRef next = Panel("End-Next");
  ObjectRef status = Panel("EndGameStatus");
  ObjectRef continuePlane = Panel("ContinueGamePlane");
  ObjectRef livesPanel = Panel("AdLivesPanel");
  ObjectTemplate controller{.name = "GameController", .tag = "GameController"};
  controller.sound = SoundSource{};
  if (withController)
    controller.With<MainGameController>([&](MainGameController& c) {
      for (int i = 0; i < 6; ++i) c.seatPositions.push_back({-6 + 2.4f * i, 0.8f, 0.4f});
      c.availableSeatForCustomers.assign(6, true);
      c.additionalItems = decorations;
      c.endGamePlane = end;
      c.continueGamePlane = continuePlane;
      c.adLivesPanel = livesPanel;
      c.endGameStatus = status;
      c.endGameTextures = {"end_level_complete", "end_level_failed"};
      c.nextButton = next;
      c.moneyText = money;
      c.missionText = mission;
      c.timeText = clock;
      c.lives = lives;
    });
  Instantiate(controller);
  RunFrame(0.02);
  // Every seat taken: customers would be sitting in them.
  if (auto* c = MainGameController::_instance.get()) c->availableSeatForCustomers.assign(6, false);
  for (int i = 0; i < 150; ++i) RunFrame(0.02);  // past the opening pause
}

void BM_MainGameControllerFrame(benchmark::State& state) {
  MemoryPrefStore prefs;
  BuildGame(prefs, state.range(0) == 1);
  for (auto _ : state) RunFrame(0.02);
  if (state.range(0) == 1 && MainGameController::gameIsFinished)
    state.SkipWithError("the game ended during the run");
  CloseRuntime();
}
BENCHMARK(BM_MainGameControllerFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sp
