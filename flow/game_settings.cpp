// Settings in the store, in the runtime and in the tune.
#include "flow/game_settings.h"

#include <algorithm>

#include "services/game_data.h"

namespace sp {
namespace {

// Settings flow through the preference store: a setter writes one value and calls Apply, which
// reads them all back and hands them to the runtime. Created records the instance whose object
// plays the tune; before that Apply still sets volumes and full screen but leaves the tune alone.
// Step works the other way and stores a full-screen change made by the window.
bool SwitchOn(const char* key) {
  return Prefs().GetText(key) != GameData::kOff;
}

int Percent(const char* key) {
  return std::clamp(Prefs().GetInt(key, GameSettings::kDefaultVolume), 0, 100);
}

// The switch overrides the volume without erasing it: 80 percent gives 0.8 when on and 0 when off.
float Gain(bool on, int percent) {
  return on ? static_cast<float>(percent) / 100 : 0;
}

}  // namespace

void GameSettings::Created() {
  instance_ = {self()};
  Apply();
}

void GameSettings::Step() {
  // Comparing first means the store is written on a change, not on every frame.
  if (FullScreen() != FullScreenOn()) Prefs().SetInt(GameData::kFullScreen, FullScreen() ? 1 : 0);
}

bool GameSettings::SoundOn() {
  return SwitchOn(GameData::kSound);
}
bool GameSettings::MusicOn() {
  return SwitchOn(GameData::kMusic);
}
int GameSettings::SoundPercent() {
  return Percent(GameData::kSoundVolume);
}
int GameSettings::MusicPercent() {
  return Percent(GameData::kMusicVolume);
}
bool GameSettings::FullScreenOn() {
  return Prefs().GetInt(GameData::kFullScreen, 0) == 1;
}

void GameSettings::SetSoundOn(bool on) {
  Prefs().SetText(GameData::kSound, on ? GameData::kOn : GameData::kOff);
  Apply();
}
void GameSettings::SetMusicOn(bool on) {
  Prefs().SetText(GameData::kMusic, on ? GameData::kOn : GameData::kOff);
  Apply();
}
void GameSettings::SetSoundPercent(int percent) {
  Prefs().SetInt(GameData::kSoundVolume, std::clamp(percent, 0, 100));
  Apply();
}
void GameSettings::SetMusicPercent(int percent) {
  Prefs().SetInt(GameData::kMusicVolume, std::clamp(percent, 0, 100));
  Apply();
}
void GameSettings::SetFullScreenOn(bool on) {
  Prefs().SetInt(GameData::kFullScreen, on ? 1 : 0);
  Apply();
}

void GameSettings::Apply() {
  SetSoundEffectsVolume(Gain(SoundOn(), SoundPercent()));
  SetMusicVolume(Gain(MusicOn(), MusicPercent()));
  SetFullScreen(FullScreenOn());
  GameObject* player = instance_ ? &instance_->gameObject() : nullptr;
  if (!player || !player->sound) return;
  if (!MusicOn())
    player->StopSound();
  else if (!player->IsSoundPlaying())
    player->PlaySound();
}

}  // namespace sp
