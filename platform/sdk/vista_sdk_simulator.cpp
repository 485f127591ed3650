// The video network's stand-in: readiness, shows and their results.
#include "platform/sdk/vista_sdk_simulator.h"

#include <utility>

#include "engine/runtime.h"
#include "platform/sdk/ad_screen.h"
#include "platform/sdk/simulator_slot.h"

namespace sp {
namespace {

using Slot = SimulatorSlot<VistaSdkSimulator, VistaSdk>;

// Answers the game's ad calls from the settings the driver changes and a started flag, emitting an
// effect for each call. Initialize has to run while the platform is supported before a placement
// counts as ready. Show either opens a card, whose callback gives the result, or posts a failure
// to the main loop. Both paths end in Report, which emits the result effect before it calls the
// listener, so effects the listener causes come after it.
const char* ResultText(VistaSdk::ShowResult result) {
  switch (result) {
    case VistaSdk::ShowResult::Finished:
      return "finished";
    case VistaSdk::ShowResult::Skipped:
      return "skipped";
    case VistaSdk::ShowResult::Failed:
      break;
  }
  return "failed";
}

void Call(std::string call, std::vector<std::pair<std::string, EffectValue>> more) {
  Effect effect{"sdk", {{"sdk", std::string("vista")}, {"call", std::move(call)}}};
  for (auto& field : more) effect.fields.push_back(std::move(field));
  EmitEffect(std::move(effect));
}

// "WORD on" / "WORD off" after a prefix; false when the text has another shape.
bool OnOff(const std::string& text, bool& on) {
  if (text == "on" || text == "off") {
    on = text == "on";
    return true;
  }
  return false;
}

// The "display" placement is a still interstitial; the others are videos.
AdScreen::Kind CardFor(const std::string& placement) {
  return placement == "display" ? AdScreen::Kind::Interstitial : AdScreen::Kind::Video;
}

}  // namespace

void VistaSdkSimulator::Install() {
  Slot::Install("sdk vista", "no video network simulator");
}

VistaSdkSimulator* VistaSdkSimulator::Installed() {
  return Slot::Installed();
}

std::string VistaSdkSimulator::Command(const std::string& args) {
  bool on = false;
  if (args.rfind("ready ", 0) == 0) {
    const std::string rest = args.substr(6);
    // Splitting at the last space lets a placement name hold spaces: "ready my spot off" gives "my
    // spot" and "off". Text of another shape falls through to the usage answer.
    const size_t space = rest.rfind(' ');
    if (space != std::string::npos && space > 0 && OnOff(rest.substr(space + 1), on)) {
      const std::string placement = rest.substr(0, space);
      if (on)
        notReady_.erase(placement);
      else
        notReady_.insert(placement);
      return "";
    }
  } else if (args.rfind("supported ", 0) == 0 && OnOff(args.substr(10), on)) {
    supported_ = on;
    return "";
  } else if (args == "result finished" || args == "result skipped" || args == "result failed") {
    result_ = args == "result finished"  ? ShowResult::Finished
              : args == "result skipped" ? ShowResult::Skipped
                                         : ShowResult::Failed;
    return "";
  }
  return "sdk vista needs ready PLACEMENT on|off, result finished|skipped|failed or supported "
         "on|off, got \"" +
         args + "\"";
}

bool VistaSdkSimulator::IsSupported() {
  Call("is_supported", {{"answer", supported_}});
  return supported_;
}

void VistaSdkSimulator::Initialize(const std::string& gameId) {
  // Support is read at this moment: turning it on later does not start the network until
  // Initialize runs again, and turning it off later leaves a started one ready.
  initialized_ = supported_;
  Call("initialize", {{"gameId", gameId}});
}

bool VistaSdkSimulator::IsReady(const std::string& placement) {
  const bool ready = initialized_ && !notReady_.contains(placement);
  Call("is_ready", {{"placement", placement}, {"answer", ready}});
  return ready;
}

void VistaSdkSimulator::Show(const std::string& placement, ResultListener listener) {
  Call("show", {{"placement", placement}});
  // Readiness is worked out again rather than through IsReady, which would emit an extra is_ready
  // effect.
  const bool ready = initialized_ && !notReady_.contains(placement);
  // Copied now, so a driver command given while the card is up changes only later shows.
  const ShowResult whenWatched = result_;
  const bool opened =
      ready && whenWatched != ShowResult::Failed &&
      AdScreen::Open("vista", CardFor(placement), [placement, whenWatched, listener](bool watched) {
        // A card left before its end reports skipped, even when the driver asked for finished.
        Report(placement, watched ? whenWatched : ShowResult::Skipped, listener);
      });
  // The result of a show that never started still arrives later, on the main loop.
  if (!opened)
    PostToMainLoop([placement, listener = std::move(listener)] {
      Report(placement, ShowResult::Failed, listener);
    });
}

void VistaSdkSimulator::Report(const std::string& placement, ShowResult result,
                               const ResultListener& listener) {
  EmitEffect({"sdk",
              {{"sdk", std::string("vista")},
               {"event", std::string("result")},
               {"placement", placement},
               {"result", std::string(ResultText(result))}}});
  // An empty listener is allowed; the effect is then the only sign of the result.
  if (listener) listener(result);
}

}  // namespace sp
