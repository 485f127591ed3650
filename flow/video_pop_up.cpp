// The watch-videos pop-up: scale in and out, message, OK.
#include "flow/video_pop_up.h"

#include "flow/common/tap_handler.h"
#include "services/j_ads_bridge.h"

namespace sp {

// Runs an unlock offer by growing its object to full scale in ShowPopUp and shrinking it to zero
// in Close, with Step routing taps to Ok or Close.
void VideoPopUp::Fields(FieldVisitor& v) {
  v.Field("upgradeUnlockStr", upgradeUnlockStr);
  v.Field("msg", msg);
  v.Field("okBtn", okBtn);
  v.Field("closeBtn", closeBtn);
}

void VideoPopUp::Step() {
  ObjectRef tapped = TapHandler::TappedControl();
  if (!tapped) return;
  if (tapped == okBtn)
    Ok();
  else if (tapped == closeBtn)
    Close();
}

void VideoPopUp::ShowPopUp() {
  TweenScale(self(), {.target = {1, 1, 1},
                      .duration = kShowSeconds,
                      .delay = kShowSeconds,
                      .ease = Ease::OutSine});
  if (msg && msg->label) msg->label->text = MessageText();
}

void VideoPopUp::Close() {
  TweenScale(self(), {.target = {0, 0, 0}, .duration = kCloseSeconds, .ease = Ease::OutSine});
}

void VideoPopUp::Ok() {
  // OK leaves the pop-up open, and does nothing while the bridge has no link.
  if (JAdsBridge::link) JAdsBridge::UnlockUpgradeByVideo();
}

std::string VideoPopUp::MessageText() const {
  static constexpr std::string_view kMark = "XTIME";
  const std::string count = std::to_string(JAdsBridge::GetNVideoCount(0, 0));
  std::string text = upgradeUnlockStr;
  // The search goes on behind the inserted count, so new text is not scanned again; a count of 12
  // put at 6 resumes at 8.
  for (size_t at = text.find(kMark); at != std::string::npos;
       at = text.find(kMark, at + count.size()))
    text.replace(at, kMark.size(), count);
  return text;
}

}  // namespace sp
