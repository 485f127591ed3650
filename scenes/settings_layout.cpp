// Settings on the menu: data only.
#include "scenes/settings_layout.h"

#include <memory>
#include <string>

#include "flow/settings_panel.h"
#include "scenes/screen_parts.h"

namespace sp {
namespace {

// Comes to -2, with the panel's own controls at -2.1, so the open settings take the taps before
// any panel at kPanelZ.
constexpr float kSettingsZ = kPanelZ - 1;  // in front of the daily reward's panel
constexpr Vec2 kSwitch{2, 0.8f};
constexpr Vec2 kStep{0.8f, 0.8f};

// A row's caption, left-aligned at the panel's left margin.
void AddRowCaption(const std::string& name, const std::string& text, float y, ObjectRef panel) {
  // With left alignment x is where the text starts: -4.6 is 0.7 inside the panel's edge at -5.3,
  // and captions of different lengths line up.
  ObjectRef caption = AddText(name, text, {-4.6f, y, kOnPanelZ}, 0.45f, panel);
  caption->label->align = Label::Align::Left;
}

// Holds just the two objects of a row that SettingsPanel is given references to. The minus and
// plus buttons are not returned and can be told apart only by name.
struct VolumeRow {
  ObjectRef onOff, value;
};

// "Sound effects  [On]  [-] 80% [+]"; the controls are named `word`,
// `word`Down and `word`Up.
VolumeRow AddVolumeRow(const std::string& word, const std::string& caption, float y,
                       ObjectRef panel) {
  AddRowCaption(word + "Caption", caption, y, panel);
  VolumeRow row;
  row.onOff = AddButton(word, "button_green", {0.4f, y, kOnPanelZ}, kSwitch, "On", panel);
  AddButton(word + "Down", "button_round", {2.2f, y, kOnPanelZ}, kStep, "\u2212", panel);
  row.value = AddText(word + "Value", "80%", {3.3f, y, kOnPanelZ}, 0.4f, panel);
  AddButton(word + "Up", "button_round", {4.4f, y, kOnPanelZ}, kStep, "+", panel);
  return row;
}

}  // namespace

// Builds the opening control on the menu itself, since the panel starts hidden, then the panel and
// finally its controller.
void AddSettingsPanel() {
  AddButton(SettingsPanel::kOpenControl, "icon_settings", {8.1f, 4.25f, 0}, {1.1f, 1.1f});
  ObjectRef panel = AddPanel("SettingsPlane", {0, 0, kSettingsZ}, {10.6f, 7.6f}, false);
  // Names the close button made below as the answer to the back key; rename both together.
  panel->overlay = Overlay{.back = "SettingsClose"};
  AddText("SettingsTitle", "Settings", {0, 2.95f, kOnPanelZ}, 0.8f, panel);
  AddButton("SettingsClose", "icon_close", {4.75f, 3.25f, kOnPanelZ}, {0.8f, 0.8f}, "", panel);
  // The rows sit 1.2 apart, at 1.6, 0.4 and -0.8, the last being the full-screen switch.
  const VolumeRow sound = AddVolumeRow("SettingsSound", "Sound effects", 1.6f, panel);
  const VolumeRow music = AddVolumeRow("SettingsMusic", "Music", 0.4f, panel);
  AddRowCaption("SettingsFullScreenCaption", "Full screen", -0.8f, panel);
  ObjectRef fullScreen = AddButton("SettingsFullScreen", "button_grey", {0.4f, -0.8f, kOnPanelZ},
                                   kSwitch, "Off", panel);
  AddButton("SettingsTips", "button_blue", {0, -2.4f, kOnPanelZ}, {5.6f, 1},
            "Show the kitchen tips again", panel);

  // The controller gets an object of its own rather than the panel, which starts inactive.
  ObjectRef controller = AddController("SettingsPanel");
  auto settings = std::make_unique<SettingsPanel>();
  settings->panel = panel;
  settings->soundSwitch = sound.onOff;
  settings->soundValue = sound.value;
  settings->musicSwitch = music.onOff;
  settings->musicValue = music.value;
  settings->fullScreenSwitch = fullScreen;
  settings->tapSfx = "tap";
  // Attached once all its references are set; the move leaves `settings` empty.
  controller->Attach(std::move(settings));
}

}  // namespace sp
