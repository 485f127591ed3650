// VideoPopUp: the watch-videos-to-unlock offer. It scales in with a message
// naming how many videos to watch; its OK button hands the request to the
// facade.
#pragma once

#include <string>

#include "engine/engine.h"

namespace sp {

class VideoPopUp : public ComponentOf<VideoPopUp> {
 public:
  static constexpr const char* kClassName = "VideoPopUp";

  static constexpr double kShowSeconds = 0.45;  // and the same delay before it
  static constexpr double kCloseSeconds = 0.35;

  std::string upgradeUnlockStr = "Watch XTIME video to unlock this Bus";  // message template
  ObjectRef msg;    // the message label; scene value
  ObjectRef okBtn;  // scene values: its two controls
  ObjectRef closeBtn;

  void Step() override;  // the controls
  void Fields(FieldVisitor& v) override;

  void ShowPopUp();
  void Close();
  void Ok();
  std::string MessageText() const;  // the template with every "XTIME" replaced
};

}  // namespace sp
