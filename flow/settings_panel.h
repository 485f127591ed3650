// SettingsPanel: the menu's settings page — sound effects and music, each
// on or off with its volume, full screen, and the first-level tips shown
// again. The menu's "Btn-Settings" opens it; "SettingsClose" or the back
// key closes it.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine.h"

namespace sp {

class SettingsPanel : public ComponentOf<SettingsPanel> {
 public:
  static constexpr const char* kClassName = "SettingsPanel";
  static constexpr const char* kOpenControl = "Btn-Settings";

  ObjectRef panel;             // layout: holds the controls below
  ObjectRef soundSwitch;       // layout: "SettingsSound"; caption "On" or "Off"
  ObjectRef soundValue;        // layout: the sound effects' volume, "80%"
  ObjectRef musicSwitch;       // layout: "SettingsMusic"
  ObjectRef musicValue;        // layout
  ObjectRef fullScreenSwitch;  // layout: "SettingsFullScreen"
  std::string tapSfx;          // layout: clip id

  void Created() override;  // closed
  void Step() override;
  void Fields(FieldVisitor& v) override;

  void Open();
  void Close();
  bool IsOpen() const;

 private:
  void act(std::string_view control);
  void show();  // the stored settings on the switches and values
};

}  // namespace sp
