// Picks the backend from the flags, sets up the stores and runs the loop.
#include "app/app.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>

#include "ads/ads_config_check.h"
#include "app/app_options.h"
#include "app/log_sink.h"
#include "app/session_recorder.h"
#include "app/system_description.h"
#include "engine/engine.h"
#include "platform/headless/driver.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/sdl/shot_command.h"
#include "platform/sdl/window_app.h"
#include "scenes/game_content.h"
#include "tools/ads_timeline/ad_session.h"
#include "tools/ads_timeline/ad_timeline_svg.h"
#include "tools/ads_timeline/config_text_web.h"
#include "tools/autoplayer/autoplay_game.h"
#include "tools/autoplayer/autoplay_stream.h"

#ifndef SANDPIPER_VERSION
#define SANDPIPER_VERSION "dev"
#endif

namespace sp {
namespace {

// The durable store. When it cannot be saved the game plays on in memory,
// from what the file holds if it can be read, and `notice` tells the player;
// `note` is for the log.
std::unique_ptr<PrefStore> OpenPrefs(const std::string& path, std::string& note,
                                     std::string& notice) {
  if (auto store = OpenDurablePrefStore(path, &note)) return store;
  notice = "Progress will not be saved: " + std::exchange(note, "");
  return std::make_unique<MemoryPrefStore>(ReadDurablePrefValues(path));
}

void SayUnreadable(const std::string& path, const std::string& why) {
  std::cerr << "sandpiper: cannot read the configuration file " << path << ": " << why << "\n";
}

// A configuration text from a file, byte for byte as a server would send it
// to the game; nothing (and a line on stderr) for anything but a readable file.
std::optional<std::string> ReadConfigFile(const std::string& path) {
  std::string why;
  std::optional<std::string> text = AdsConfigCheck::ReadFile(path, &why);
  if (!text) SayUnreadable(path, why);
  return text;
}

// Exit status: 0 when every field was read from the text as its editor
// meant, 1 when a default was taken or a value carries a line break or a
// blank, 2 when the file cannot be read.
int CheckConfig(const std::string& path) {
  std::string why;
  const std::optional<AdsConfigCheck::Result> result =
      AdsConfigCheck::CheckFile(path, SANDPIPER_VERSION, &why);
  if (!result) {
    SayUnreadable(path, why);
    return 2;
  }
  std::cout << result->report;
  return result->Clean() ? 0 : 1;
}

// The ads dry run: prints the timeline and its summary, and draws it when
// asked. Exit status 2 when the text or the picture's file cannot be had.
int RunAdsTimeline(const AppOptions& o) {
  const std::optional<std::string> config = ReadConfigFile(o.adsTimeline);
  if (!config) return 2;
  MemoryPrefStore prefs;
  ConfigTextWeb web(*config);
  InitRuntime({.screenWidth = o.width,
               .screenHeight = o.height,
               .seed = o.seed,
               .prefs = &prefs,
               .web = &web,
               .deterministicWeb = true,
               .appVersion = SANDPIPER_VERSION});
  if (!o.os.empty()) SetOsText(o.os);
  RegisterGameContent();
  const AdTimeline timeline = AdSession::Play({.minutes = static_cast<double>(o.minutes),
                                               .seed = o.seed,
                                               .skill = o.skill,
                                               .atlasFill = o.atlasFill,
                                               .vistaFill = o.vistaFill});
  CloseRuntime();
  const bool allRead = AdsConfigCheck::Check(*config, SANDPIPER_VERSION).allFromText;
  const std::string title =
      "Ads dry run of " + o.adsTimeline + ": " + std::to_string(o.minutes) + " minutes, seed " +
      std::to_string(o.seed) + ", " + o.skill + " player, atlas fill " +
      (o.atlasFill ? "on" : "off") + ", vista fill " + (o.vistaFill ? "on" : "off") +
      (allRead ? ""
               : "\nThe text left fields at their defaults: sandpiper --check-config " +
                     o.adsTimeline + " says which");
  std::cout << timeline.Text(title);
  if (o.svg.empty()) return 0;
  std::ofstream svg(o.svg, std::ios::binary);
  svg << AdTimelineSvg::Draw(timeline, title);
  if (svg.flush()) return 0;
  std::cerr << "sandpiper: cannot write " << o.svg << "\n";
  return 2;
}

int RunHeadless(const AppOptions& o) {
  std::ifstream file;
  if (!o.script.empty()) {
    file.open(o.script);
    if (!file) {
      std::cerr << "sandpiper: cannot read script " << o.script << "\n";
      return 2;
    }
  }
  std::string note, notice;
  std::unique_ptr<PrefStore> prefs = o.prefsPath.empty() ? std::make_unique<MemoryPrefStore>()
                                                         : OpenPrefs(o.prefsPath, note, notice);
  const std::unique_ptr<HttpClient> web = MakeHttpClient();
  InitRuntime({.screenWidth = o.width,
               .screenHeight = o.height,
               .seed = o.seed,
               .prefs = prefs.get(),
               .web = web.get(),
               .deterministicWeb = true,
               .appVersion = SANDPIPER_VERSION});
  if (!note.empty()) LogWarning(note);
  if (!notice.empty()) TellPlayer(notice);
  SetServerOverride(o.server);
  if (!o.os.empty()) SetOsText(o.os);
  RegisterShotCommand();
  RegisterGameContent();
  Driver driver(std::cout, kStartupScene);
  const int status = driver.Run(o.script.empty() ? std::cin : file);
  CloseRuntime();
  return status;
}

// Plays one career level headless and prints its result line.
int RunAutoplayLevel(const AppOptions& o) {
  MemoryPrefStore prefs;
  InitRuntime({.screenWidth = o.width,
               .screenHeight = o.height,
               .seed = o.seed,
               .prefs = &prefs,
               .appVersion = SANDPIPER_VERSION});
  if (!o.os.empty()) SetOsText(o.os);
  RegisterGameContent();
  const AutoplayResult result =
      AutoplayGame::Play(o.level, *AutoplaySkill::Named(o.autoplay), o.seed);
  CloseRuntime();
  std::cout << result.Json() << "\n";
  return 0;
}

}  // namespace

int RunApp(int argc, char** argv) {
  std::string error;
  auto options = ParseAppOptions({argv + 1, argv + argc}, &error);
  if (!options) {
    std::cerr << "sandpiper: " << error << "\n";
    return 2;
  }
  if (options->help) {
    std::cout << kUsage;
    return 0;
  }
  if (options->version) {
    std::cout << "sandpiper " << SANDPIPER_VERSION << "\n";
    return 0;
  }
  if (!options->checkConfig.empty()) return CheckConfig(options->checkConfig);
  if (!options->adsTimeline.empty()) return RunAdsTimeline(*options);
  if (options->headless && !options->autoplay.empty()) return RunAutoplayLevel(*options);
  if (options->headless) return RunHeadless(*options);
  SessionRecorder recorder;
  if (!options->record.empty() && !recorder.Open(options->record, &error)) {
    std::cerr << "sandpiper: " << error << "\n";
    return 2;
  }
  const bool recording = !options->record.empty();
  std::ifstream played;
  if (!options->playScript.empty()) {
    played.open(options->playScript);
    if (!played) {
      std::cerr << "sandpiper: cannot read script " << options->playScript << "\n";
      return 2;
    }
  }
  // The autoplayer plays the window as a script without end.
  std::unique_ptr<Autoplayer> autoplayer;
  std::unique_ptr<AutoplayStream> autoplayLines;
  std::istream autoplayed(nullptr);
  if (!options->autoplay.empty()) {
    autoplayer =
        std::make_unique<Autoplayer>(*AutoplaySkill::Named(options->autoplay), options->seed);
    autoplayLines = std::make_unique<AutoplayStream>(*autoplayer);
    autoplayed.rdbuf(autoplayLines.get());
  }
  std::istream* script = played.is_open() ? &played : autoplayer ? &autoplayed : nullptr;
  Driver driver(std::cout, kStartupScene);
  LogSink log(LogSink::DefaultFolder(), options->verbose, std::cerr);
  std::string note, notice;
  auto prefs = OpenPrefs(
      options->prefsPath.empty() ? DefaultPrefStoreLocation() : options->prefsPath, note, notice);
  const int status = RunWindow(
      {.width = options->width,
       .height = options->height,
       .seed = options->seed,
       .prefs = prefs.get(),
       .server = options->server,
       .startScene = kStartupScene,
       .appVersion = SANDPIPER_VERSION,
       .startNote = note,
       .startNotice = notice,
       .logListener = [&log](const std::string& line, LogLevel level) { log.Write(line, level); },
       .registerContent =
           [&] {
             // The window is a desktop device: it reports this system.
             SetOsText(options->os.empty() ? SystemDescription() : options->os);
             RegisterGameContent();
           },
       .fixedFrames = recording || script,
       .afterStart =
           [&] {
             if (recording) recorder.Begin(options->seed);
           },
       .beforeClose =
           [&] {
             if (recording) recorder.Finish();
           },
       .script = script,
       // Answers go out at once: a script's reader may wait on them.
       .scriptDriver =
           [&driver](const std::string& line, int number) {
             const bool goOn = driver.Execute(line, number);
             std::cout.flush();
             return goOn;
           }});
  return status != 0 ? status : (driver.HadError() ? 1 : 0);
}

}  // namespace sp
