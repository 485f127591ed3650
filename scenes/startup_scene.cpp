// Startup: the services root, kept across every later scene load.
#include "scenes/startup_scene.h"

#include "engine/engine.h"
#include "flow/game_settings.h"
#include "flow/pref_set_up_manager.h"
#include "scenes/ads_content.h"
#include "scenes/ads_display_content.h"
#include "scenes/notifications_content.h"
#include "scenes/player_services_content.h"
#include "scenes/screen_parts.h"
#include "scenes/screens.h"
#include "services/game_data.h"
#include "services/j_all_calls.h"

namespace sp {

namespace {

ObjectRef BuildServicesRoot() {
  ObjectTemplate root{.name = "ServicesRoot"};
  root.With<JAllCalls>().With<PrefSetUpManager>().With<GameData>();
  const ObjectRef servicesRoot = Instantiate(root);
  KeepAcrossScenes(servicesRoot);
  // After the first-run set-up, which writes the "Sound" and "Music" defaults.
  ObjectTemplate music{.name = "Music"};
  music.sound =
      SoundSource{.clip = GameSettings::kTuneClip, .loop = true, .volume = 0.5f, .music = true};
  music.With<GameSettings>();
  Instantiate(music, {}, 0, servicesRoot);
  AddAdServices(servicesRoot);
  AddAdsDisplay(servicesRoot);
  AddNotificationServices(servicesRoot);
  AddPlayerServices(servicesRoot);
  return servicesRoot;
}

}  // namespace

// The services root is made once per run: when this scene is loaded again
// (a script's second "start"), the kept root is the one.
void BuildStartupScene() {
  AddScreenCamera();
  ObjectTemplate title{.name = "Title"};
  title.label = Label{.text = "Sandpiper Bistro", .size = 1};
  Instantiate(title);
  const JAllCalls* kept = JAllCalls::instance.get();
  AddSplash(kept ? kept->self() : BuildServicesRoot());
}

}  // namespace sp
