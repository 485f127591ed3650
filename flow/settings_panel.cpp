// The settings page's controls.
#include "flow/settings_panel.h"

#include "flow/common/play_sfx.h"
#include "flow/common/tap_handler.h"
#include "flow/first_steps.h"
#include "flow/game_settings.h"

namespace sp {
namespace {

// Step passes the name of a tapped control to act, which changes one setting through GameSettings,
// plays the tap sound and calls show to redraw the page. The panel keeps no copy of a setting:
// switches toggle and volumes step from the stored value, and show reads the store again. A new
// control needs a branch in act and, if it displays something, a line in show.
void ShowSwitch(ObjectRef control, bool on) {
  GameObject* o = control.get();
  if (!o) return;
  if (o->look) o->look->picture = on ? "button_green" : "button_grey";
  // An object without a label still gets its picture; only the caption is skipped.
  if (!o->label) return;
  o->label->text = on ? "On" : "Off";
  o->label->color = on ? Color{1, 1, 1, 1} : Color{0.24f, 0.17f, 0.14f, 1};  // dark on grey
}

void ShowPercent(ObjectRef value, int percent) {
  if (GameObject* o = value.get(); o && o->label) o->label->text = std::to_string(percent) + "%";
}

}  // namespace

void SettingsPanel::Created() {
  if (GameObject* p = panel.get()) p->SetActive(false);
}

bool SettingsPanel::IsOpen() const {
  GameObject* p = panel.get();
  // A missing panel counts as closed, so act then ignores all controls but the opening one.
  return p && p->activeSelf();
}

void SettingsPanel::Open() {
  // The controls are filled in before the panel is activated, so it does not appear with old
  // values.
  show();
  if (GameObject* p = panel.get()) p->SetActive(true);
}

void SettingsPanel::Close() {
  if (GameObject* p = panel.get()) p->SetActive(false);
}

// The page is an overlay: while it is up, taps reach its controls alone and
// the back key taps "SettingsClose".
void SettingsPanel::Step() {
  if (ObjectRef hit = TapHandler::TappedControl()) act(hit->name);
}

void SettingsPanel::act(std::string_view control) {
  using S = GameSettings;
  // The order of the first two tests matters: the opening control works only while the page is
  // closed, and the second test then drops all other names until it is open.
  if (control == kOpenControl && !IsOpen()) {
    Open();
  } else if (!IsOpen()) {
    return;
  } else if (control == "SettingsClose") {
    Close();
  } else if (control == "SettingsSound") {
    S::SetSoundOn(!S::SoundOn());
  } else if (control == "SettingsSoundDown") {
    // The setter clamps the result, so a press at 5 percent asks for -5 and stores 0.
    S::SetSoundPercent(S::SoundPercent() - S::kVolumeStep);
  } else if (control == "SettingsSoundUp") {
    S::SetSoundPercent(S::SoundPercent() + S::kVolumeStep);
  } else if (control == "SettingsMusic") {
    S::SetMusicOn(!S::MusicOn());
  } else if (control == "SettingsMusicDown") {
    S::SetMusicPercent(S::MusicPercent() - S::kVolumeStep);
  } else if (control == "SettingsMusicUp") {
    S::SetMusicPercent(S::MusicPercent() + S::kVolumeStep);
  } else if (control == "SettingsFullScreen") {
    S::SetFullScreenOn(!S::FullScreenOn());
  } else if (control == "SettingsTips") {
    FirstSteps::Replay();
  } else {
    // An unknown name, or the opening control while the page is open, leaves without a sound or a
    // redraw.
    return;
  }
  PlaySfx(gameObject(), tapSfx);
  show();
}

void SettingsPanel::show() {
  ShowSwitch(soundSwitch, GameSettings::SoundOn());
  ShowPercent(soundValue, GameSettings::SoundPercent());
  ShowSwitch(musicSwitch, GameSettings::MusicOn());
  ShowPercent(musicValue, GameSettings::MusicPercent());
  ShowSwitch(fullScreenSwitch, GameSettings::FullScreenOn());
}

void SettingsPanel::Fields(FieldVisitor& v) {
  v.Field("panel", panel);
  v.Field("soundSwitch", soundSwitch);
  v.Field("soundValue", soundValue);
  v.Field("musicSwitch", musicSwitch);
  v.Field("musicValue", musicValue);
  v.Field("fullScreenSwitch", fullScreenSwitch);
  v.Field("tapSfx", tapSfx);
}

}  // namespace sp
