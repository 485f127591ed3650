// TestRewardVideo: a simulated rewarded video for runs without the services
// layer — a panel with a countdown and a close button; closing it counts as a
// finished video. With the services facade present it switches itself off.
#pragma once

#include <string>

#include "engine/engine.h"

namespace sp {

class TestRewardVideo : public ComponentOf<TestRewardVideo> {
 public:
  static constexpr const char* kClassName = "TestRewardVideo";

  static inline ComponentRef<TestRewardVideo> instance;  // the live panel
  static inline float videoMaxTime = 15;                 // seconds; shared for the run

  float startTime = 0;    // game-clock seconds at which the current video started
  float currentTime = 0;  // seconds left, recomputed every frame while the panel shows
  ObjectRef panel;        // scene values from here on
  ObjectRef closeBtn;
  ObjectRef timeLeftTxt;
  ObjectRef videoTimeSettingSlider;  // holds a Slider
  ObjectRef sliderCurrentValText;
  ObjectRef showBtn;  // starts a simulated video; the development stand-in's own control

  void Created() override;
  void Started() override;  // when first active: the slider shows videoMaxTime
  void Step() override;     // the countdown and the controls
  void Destroyed() override;
  void Fields(FieldVisitor& v) override;

  void ShowRewardVideo();
  void OnClose();
  void SliderChange();

  static void RegisterClassState();  // videoMaxTime in the dump; a fresh run's defaults

 private:
  void Countdown();
};

}  // namespace sp
