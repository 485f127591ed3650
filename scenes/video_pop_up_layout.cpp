// Layout of the simulated rewarded-video panel and the watch-videos pop-up.
// Data only; both stand in front of the game's panels.
#include "scenes/video_pop_up_layout.h"

#include <string>
#include <utility>

#include "engine/engine.h"
#include "flow/slider.h"
#include "flow/test_reward_video.h"
#include "flow/video_pop_up.h"

namespace sp {
namespace {

// Builds two panels in the same way: a template tree is put together from Control and Text pieces,
// instantiated once, and the component on the root is then given references to the named children.
// Those references are looked up by object name, so a name in a template and the one passed to
// FindChild must stay identical. A more negative z is nearer the viewer, which is why controls sit
// at kFront relative to their panel.
constexpr float kFront = -0.1f;  // a control in front of its panel

// Picture and collider take the same size, so the touchable area matches what is drawn.
ObjectTemplate Control(std::string name, std::string picture, Vec3 at, Vec2 size) {
  ObjectTemplate t{.name = std::move(name), .position = at};
  t.look = Look{.picture = std::move(picture), .size = size};
  t.collider = BoxCollider{.size = size};
  return t;
}

ObjectTemplate Text(std::string name, std::string text, Vec3 at, float size) {
  ObjectTemplate t{.name = std::move(name), .position = at};
  t.label = Label{.text = std::move(text), .size = size};
  return t;
}

void AddTestRewardVideo() {
  ObjectTemplate video{.name = "TestRewardVideo", .position = {0, 0, -6}};
  video.Child(Control("TestRewardVideoBtn", "icon_video", {-8.2f, -4.3f, 0}, {0.9f, 0.9f}));
  ObjectTemplate panel = Control("TestVideoPanel", "panel_dark", {0, 0, 0}, {10, 6.5f});
  // The panel starts inactive while its root stays active, so the button beside it is visible
  // before any video runs.
  panel.active = false;
  // The back control is given by name and must match the close button added to this panel below.
  panel.overlay = Overlay{.back = "TestVideoCloseBtn"};
  panel.Child(Text("TestVideoTitle", "Rewarded video (simulated)", {0, 2.4f, kFront}, 0.5f));
  panel.Child(Text("TimeLeftTxt", "", {0, 0.8f, kFront}, 1.4f));
  ObjectTemplate close =
      Control("TestVideoCloseBtn", "icon_close", {4.4f, 2.7f, kFront}, {0.8f, 0.8f});
  close.active = false;
  panel.Child(close);
  ObjectTemplate slider =
      Control("VideoTimeSlider", "patience_bar_back", {0, -1.6f, kFront}, {6, 0.4f});
  // A child of the bar, so its position is relative to the bar's centre, one more kFront step
  // forward.
  slider.Child(Control("VideoTimeSliderHandle", "circle", {0, 0, kFront}, {0.6f, 0.6f}));
  slider.With<Slider>([](Slider& s) {
    s.minValue = 1;
    s.maxValue = 60;
    // Equal to the bar's width of 6 given above; change both together.
    s.length = 6;
  });
  panel.Child(slider);
  panel.Child(Text("SliderValueTxt", "", {0, -2.5f, kFront}, 0.5f));
  video.Child(panel);
  video.With<TestRewardVideo>();

  ObjectRef object = Instantiate(video);
  auto* c = object->GetComponent<TestRewardVideo>();
  // Switched off (the services facade exists) or a duplicate of the kept panel.
  if (!c || !object->activeSelf() || object->PendingDestroy()) return;
  // Wiring waits until the guard has passed, so a switched-off or duplicate object is left without
  // references.
  ObjectRef panelObject = object->FindChild("TestVideoPanel");
  c->panel = panelObject;
  c->closeBtn = object->FindChild("TestVideoCloseBtn");
  c->timeLeftTxt = object->FindChild("TimeLeftTxt");
  c->videoTimeSettingSlider = object->FindChild("VideoTimeSlider");
  c->sliderCurrentValText = object->FindChild("SliderValueTxt");
  c->showBtn = object->FindChild("TestRewardVideoBtn");
  // The Slider sits on the bar, not on the root, so its handle is set through the bar.
  if (auto* s = c->videoTimeSettingSlider->GetComponent<Slider>())
    s->handle = object->FindChild("VideoTimeSliderHandle");
}

void AddVideoPopUp() {
  // Scale 0 hides the pop-up with all its children while the object stays active. At z -7 it
  // stands in front of the video panel's root at -6.
  ObjectTemplate popUp{.name = "VideoPopUp", .position = {0, 0, -7}, .scale = {0, 0, 0}};
  popUp.look = Look{.picture = "panel", .size = {8, 4.5f}};
  popUp.collider = BoxCollider{.size = {8, 4.5f}};
  popUp.overlay = Overlay{.back = "VideoPopUpClose"};  // shown once scaled up
  popUp.Child(Text("VideoPopUpMsg", "", {0, 0.8f, kFront}, 0.45f));
  ObjectTemplate ok = Control("VideoPopUpOk", "button_green", {0, -1.2f, kFront}, {2.4f, 0.9f});
  ok.label = Label{.text = "OK", .size = 0.5f};
  popUp.Child(ok);
  popUp.Child(Control("VideoPopUpClose", "icon_close", {3.6f, 1.9f, kFront}, {0.7f, 0.7f}));
  popUp.With<VideoPopUp>();
  ObjectRef object = Instantiate(popUp);
  auto* c = object->GetComponent<VideoPopUp>();
  c->msg = object->FindChild("VideoPopUpMsg");
  c->okBtn = object->FindChild("VideoPopUpOk");
  c->closeBtn = object->FindChild("VideoPopUpClose");
}

}  // namespace

void AddVideoPopUps() {
  AddTestRewardVideo();
  AddVideoPopUp();
}

}  // namespace sp
