// The simulated rewarded video: switch-off, countdown, close and slider.
#include "flow/test_reward_video.h"

#include "flow/common/tap_handler.h"
#include "flow/slider.h"
#include "services/j_ads_bridge.h"
#include "services/j_all_calls.h"

namespace sp {
namespace {

// Stands in for a rewarded video with a timed panel. ShowRewardVideo notes the start time and
// opens the panel; Step then runs Countdown while the panel is active and passes taps on, and
// OnClose reports to the ads bridge before hiding it. The shared videoMaxTime is set through the
// slider callback and read on each countdown step.
void ShowText(ObjectRef object, const std::string& text) {
  if (object && object->label) object->label->text = text;
}

std::string Whole(float seconds) {
  return std::to_string(SaturatedInt(seconds));
}

}  // namespace

void TestRewardVideo::RegisterClassState() {
  instance = {};
  videoMaxTime = 15;
  RegisterStatics(kClassName, [](FieldVisitor& v) { v.Field("videoMaxTime", videoMaxTime); });
}

void TestRewardVideo::Created() {
  if (JAllCalls::instance) {
    gameObject().SetActive(false);
    return;
  }
  // The kept panel of an earlier game screen stays the one; a second would
  // pile up with every load of the game screen.
  if (instance) {
    Destroy(self());
    return;
  }
  KeepAcrossScenes(self());
  instance = {self()};
}

void TestRewardVideo::Started() {
  Slider* slider =
      videoTimeSettingSlider ? videoTimeSettingSlider->GetComponent<Slider>() : nullptr;
  if (!slider) return;
  // SetValue runs before the callback is attached, so the slider's clamping at start-up does not
  // change videoMaxTime.
  slider->SetValue(videoMaxTime);
  ShowText(sliderCurrentValText, Whole(slider->value));
  // Holds a ComponentRef rather than this, so the callback does nothing when the component can no
  // longer be found.
  slider->onValueChanged = [me = ComponentRef<TestRewardVideo>{self()}] {
    if (TestRewardVideo* video = me.get()) video->SliderChange();
  };
}

void TestRewardVideo::Destroyed() {
  // A duplicate destroyed in Created must not clear the reference to the kept panel.
  if (instance.get() == this) instance = {};
}

void TestRewardVideo::Fields(FieldVisitor& v) {
  v.Field("startTime", startTime);
  v.Field("currentTime", currentTime);
  v.Field("panel", panel);
  v.Field("closeBtn", closeBtn);
  v.Field("timeLeftTxt", timeLeftTxt);
  v.Field("videoTimeSettingSlider", videoTimeSettingSlider);
  v.Field("sliderCurrentValText", sliderCurrentValText);
  v.Field("showBtn", showBtn);
}

void TestRewardVideo::Step() {
  if (panel && panel->ActiveInHierarchy()) Countdown();
  ObjectRef tapped = TapHandler::TappedControl();
  if (!tapped) return;
  if (tapped == closeBtn)
    OnClose();
  else if (tapped == showBtn)
    ShowRewardVideo();
}

void TestRewardVideo::Countdown() {
  // The added second makes a videoMaxTime of 15 count from 16, so the close button appears 16 s
  // after the start.
  const float remaining = videoMaxTime + 1 - (static_cast<float>(Time()) - startTime);
  currentTime = remaining;
  ShowText(timeLeftTxt, remaining > 0 ? Whole(remaining) : "");
  if (currentTime <= 0) {
    currentTime = 0;
    SetActive(closeBtn, true);
  }
}

void TestRewardVideo::ShowRewardVideo() {
  startTime = static_cast<float>(Time());
  SetActive(closeBtn, false);
  SetActive(panel, true);
}

void TestRewardVideo::OnClose() {
  JAdsBridge::CallBackVideoEvent();
  SetActive(panel, false);
}

void TestRewardVideo::SliderChange() {
  Slider* slider =
      videoTimeSettingSlider ? videoTimeSettingSlider->GetComponent<Slider>() : nullptr;
  if (!slider) return;
  videoMaxTime = slider->value;
  ShowText(sliderCurrentValText, Whole(slider->value));
}

}  // namespace sp
