// The menu's settings page and the control that opens it.
#pragma once

namespace sp {

void AddSettingsPanel();

}  // namespace sp
