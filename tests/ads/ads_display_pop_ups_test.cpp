// The simulated rewarded-video panel and the watch-videos pop-up in the game
// screen, through the headless driver.
#include <gtest/gtest.h>

#include <string>

#include "flow/slider.h"
#include "flow/test_reward_video.h"
#include "flow/video_pop_up.h"
#include "services/j_ads_bridge.h"
#include "tests/common/driver_session.h"

namespace sp {
namespace {

using nlohmann::json;
using testing::DriverSession;
using testing::FindObject;

std::string Label(const json& dump, const std::string& name) {
  const json* o = FindObject(dump, name);
  return o ? (*o)["label"].get<std::string>() : "<none>";
}

// An object absent from the dump counts as inactive, so EXPECT_FALSE on this also passes when the
// object was not created at all.
bool Active(const json& dump, const std::string& name) {
  const json* o = FindObject(dump, name);
  return o && (*o)["active"].get<bool>();
}

// Lives outside the fixture because the registered lambda captures nothing; a test using it has to
// reset it first.
int g_videoCallbacks = 0;

class AdsDisplayPopUps : public ::testing::Test {
 protected:
  // The game screen on its own, as in development: no services facade.
  void LoadGameAlone() { s.RunAndDump("load Game-qz\nframes 1"); }
  // Dereferences the singleton unchecked, so the game screen must have been loaded first.
  TestRewardVideo& Video() { return *TestRewardVideo::instance.get(); }
  DriverSession s;
};

// The panel counts from 15 + 1 = 16 and shows the whole part: 0.5 s after the start 15.5 is left
// and reads 15, after 10.5 s 5.5 reads 5, and after 15.5 s 0.5 reads 0. The close button comes
// only when the full 16 s are over, so a label of 0 does not yet mean the end.
TEST_F(AdsDisplayPopUps, SimulatedVideoCountsDownFromOneMoreThanItsLength) {
  LoadGameAlone();
  s.RunAndDump("step 10");
  Video().ShowRewardVideo();  // at game-clock time 10
  const std::pair<const char*, const char*> marks[] = {
      {"step 0.5", "15"}, {"step 10", "5"}, {"step 5", "0"}};  // 10.5, 20.5, 25.5
  for (const auto& [step, label] : marks) {
    const json dump = s.RunAndDump(step);
    EXPECT_EQ(Label(dump, "TimeLeftTxt"), label) << step;
    EXPECT_FALSE(Active(dump, "TestVideoCloseBtn")) << step;
  }
  const json dump = s.RunAndDump("step 0.5");  // 26
  EXPECT_EQ(Label(dump, "TimeLeftTxt"), "");
  EXPECT_TRUE(Active(dump, "TestVideoCloseBtn"));
  EXPECT_EQ(Video().currentTime, 0);
}

TEST_F(AdsDisplayPopUps, SliderSetsTheLengthOfTheNextVideo) {
  LoadGameAlone();
  // Set before the show, since the new length is meant for the video that starts next.
  Video().videoTimeSettingSlider->GetComponent<Slider>()->SetValue(30);
  EXPECT_EQ(TestRewardVideo::videoMaxTime, 30);
  Video().ShowRewardVideo();
  // A length of 30 ends at 31 s. 30.9 s stays just short of that, and the further 0.1 s crosses
  // it.
  json dump = s.RunAndDump("step 30.9");
  EXPECT_EQ(Label(dump, "SliderValueTxt"), "30");
  EXPECT_FALSE(Active(dump, "TestVideoCloseBtn"));
  dump = s.RunAndDump("step 0.1");
  EXPECT_TRUE(Active(dump, "TestVideoCloseBtn")) << "31 s after the start";
}

TEST_F(AdsDisplayPopUps, DraggingTheSliderShowsItsWholeValue) {
  LoadGameAlone();
  Video().ShowRewardVideo();
  const json before = s.RunAndDump("step 0.1");
  EXPECT_EQ(Label(before, "SliderValueTxt"), "15");
  // Addresses the slider by its object id, taken from the dump, in the driver's "#id" form.
  const std::string slider =
      "#" + std::to_string((*FindObject(before, "VideoTimeSlider"))["id"].get<int>());
  // The press lands on the slider's middle, (1 + 60) / 2 = 30.5. The length keeps the fraction
  // while the text shows 30.
  const json dump = s.RunAndDump("down " + slider + "\nframes 1\nup\nframes 1");
  EXPECT_FLOAT_EQ(TestRewardVideo::videoMaxTime, 30.5f);  // the middle of 1..60
  EXPECT_EQ(Label(dump, "SliderValueTxt"), "30");
}

TEST_F(AdsDisplayPopUps, ClosingRaisesTheVideoCallbackAndHidesThePanel) {
  g_videoCallbacks = 0;
  JAdsBridge::RegisterCallBackVideo([] { ++g_videoCallbacks; });
  LoadGameAlone();
  // 16 s is the default length of 15 plus one, the earliest moment the close button can be tapped.
  json dump = s.RunAndDump("tap TestRewardVideoBtn\nstep 16");
  ASSERT_TRUE(Active(dump, "TestVideoPanel"));
  dump = s.RunAndDump("tap TestVideoCloseBtn");
  EXPECT_EQ(g_videoCallbacks, 1);
  EXPECT_FALSE(Active(dump, "TestVideoPanel"));
}

TEST_F(AdsDisplayPopUps, SimulatedVideoIsOffWithTheServices) {
  const json dump = s.RunAndDump("start\nstep 0.1\nload Game-qz");
  EXPECT_FALSE(Active(dump, "TestRewardVideo"));
  // Checked as well because Active() alone cannot tell a switched-off panel from one that still
  // holds the singleton.
  EXPECT_FALSE(TestRewardVideo::instance);
}

TEST_F(AdsDisplayPopUps, SimulatedVideoIsKeptOnceAcrossGameScreenLoads) {
  const json dump = s.RunAndDump("load Game-qz\nstep 0.1\nload Game-qz\nstep 0.1\nload Game-qz");
  int panels = 0;
  // FindObject yields a single object and would hide a duplicate, so all objects are walked; each
  // match adds 1.
  for (const json& o : dump["objects"]) panels += o["name"] == "TestRewardVideo";
  EXPECT_EQ(panels, 1) << "the kept panel stays the only one";
  EXPECT_TRUE(Active(dump, "TestRewardVideo"));
}

TEST_F(AdsDisplayPopUps, PopUpScalesInAfterItsDelayWithTheCountInTheMessage) {
  LoadGameAlone();
  VideoPopUp& popUp = *FindComponent<VideoPopUp>();
  popUp.ShowPopUp();
  // Samples the animation on both sides of its delay: scale still 0 after 0.44 s, full after 0.94
  // s.
  json dump = s.RunAndDump("step 0.44");
  EXPECT_EQ(Label(dump, "VideoPopUpMsg"), "Watch 0 video to unlock this Bus");
  EXPECT_EQ((*FindObject(dump, "VideoPopUp"))["scale"][0], 0);
  dump = s.RunAndDump("step 0.5");
  EXPECT_EQ(popUp.gameObject().localScale, (Vec3{1, 1, 1}));

  // Overwrites the message so that the last check proves the second show writes it anew and does
  // not just leave the first text standing.
  popUp.msg->label->text = "stale";
  popUp.ShowPopUp();  // again, at full scale
  // Looked at early and again after the animation would have ended, because a restart from 0 would
  // show only in between.
  s.RunAndDump("step 0.2");
  EXPECT_EQ(popUp.gameObject().localScale, (Vec3{1, 1, 1}));
  s.RunAndDump("step 1");
  EXPECT_EQ(popUp.gameObject().localScale, (Vec3{1, 1, 1}));
  EXPECT_EQ(popUp.msg->label->text, "Watch 0 video to unlock this Bus");

  dump = s.RunAndDump("tap VideoPopUpClose\nstep 0.35");
  EXPECT_EQ(popUp.gameObject().localScale, (Vec3{0, 0, 0}));
}

TEST_F(AdsDisplayPopUps, MessageReplacesEveryMark) {
  const std::pair<const char*, const char*> cases[] = {
      {"Watch XTIME video", "Watch 0 video"}, {"XTIME of XTIME", "0 of 0"}, {"XTIMEXTIME", "00"},
      {"No mark here", "No mark here"},       {"xtime", "xtime"},           {"", ""},
  };
  // Built without a game object: MessageText() needs only the text and the count, which is 0 in a
  // new pop-up.
  VideoPopUp popUp;
  for (const auto& [text, shown] : cases) {
    popUp.upgradeUnlockStr = text;
    EXPECT_EQ(popUp.MessageText(), shown) << text;
  }
}

}  // namespace
}  // namespace sp
