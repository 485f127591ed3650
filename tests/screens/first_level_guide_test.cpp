// The newcomer's tips in career level 1: they follow the first order step by
// step, go when their step is done, come once per save and can be skipped.
#include <gtest/gtest.h>

#include <string>

#include "tests/kitchen/driver_lines.h"
#include "tests/screens/screens_fixture.h"

namespace sp::testing {
namespace {

// Each test plays a script in one driver session and reads the guide's text, its "on" field and
// its stored flags back from the JSON dump. Later scripts go on from the state the earlier ones
// left, so their order matters, and starting a level again keeps the preferences. A hidden guide
// line reads as an empty text, so one comparison covers both visibility and wording.
class Guide : public ScreensTest {
 protected:
  nlohmann::json StartLevel(int level) {
    return Dump("load LevelSelection-qz\nstep 0.5\ntap Level-" + std::to_string(level) +
                "\nstep 7\n");
  }
  static std::string Line(const nlohmann::json& d) {
    return IsActive(d, "GuideLine") ? LabelOf(d, "GuideText") : "";
  }
  // The customer seated first (seed 1: a burger of bottom bun, patty and top
  // bun, and a juice).
  static std::string FirstCustomer(const nlohmann::json& d) {
    // The first match in dump order wins; an object with id 42 gives "#42", which the drag lines
    // take as their target.
    for (const auto& o : d["objects"])
      if (o["components"].contains("CustomerController"))
        return "#" + std::to_string(o["id"].get<int>());
    return "#0";
  }
};

TEST_F(Guide, FollowsTheFirstOrderStepByStepAndIsNotShownAgain) {
  auto d = StartLevel(1);
  const std::string customer = FirstCustomer(d);
  EXPECT_EQ(Line(d), "The bottom bun first:\nburgers build from the bottom up");
  EXPECT_TRUE(IsActive(d, "GuideHand"));
  EXPECT_EQ(d["timeScale"], 1.0) << "the tips stop no clock";
  // The scripts are built here, before the loop runs, so the customer's id must already be known.
  const struct {
    std::string hands;
    const char* line;
  } steps[] = {
      {Drag("BunBottomDispenser", "ServerPlate"), "Drag a patty onto the grill first"},
      {Drag("PattyDispenser", "Grill"), "The patty cooks on the grill"},
      {"step 3.2\n", "Cooked: drag the patty onto the plate"},
      {Drag("Patty", "ServerPlate"), "Now the top bun"},
      {Drag("BunTopDispenser", "ServerPlate"), "Carry the plate to the customer"},
      {Drag("ServerPlate", customer), "A drink too: drag it to the customer"},
      {Drag("JuiceDispenser", customer), ""},
  };
  for (const auto& step : steps) {
    d = Dump(step.hands + "frames 1\n");
    EXPECT_EQ(Line(d), step.line) << step.hands;
  }
  EXPECT_GT(StaticOf(d, "MainGameController", "totalMoneyMade").get<int>(), 0) << "not paid";
  EXPECT_EQ(PrefOf(d, "tipSeen_firstOrder"), 1);
  EXPECT_EQ(PrefOf(d, "tipSeen_drink"), 1);

  d = StartLevel(1);
  EXPECT_EQ(Line(d), "") << "the first order's tips came back";
  // Two of the five tips are stored as seen, so the guide stays on with nothing to show.
  EXPECT_EQ(FieldOf(d, "FirstLevelGuide", "FirstLevelGuide", "on"), true)
      << "the tips not seen yet (coffee, candy, burned) still wait";
}

TEST_F(Guide, SkippingMarksEveryTipSeen) {
  auto d = StartLevel(1);
  d = Dump("tap GuideSkip\nframes 1\n");
  EXPECT_FALSE(IsActive(d, "GuideLine"));
  EXPECT_FALSE(IsActive(d, "GuideSkip"));
  for (const char* tip : {"firstOrder", "drink", "coffee", "candy", "burned"})
    EXPECT_EQ(PrefOf(d, std::string("tipSeen_") + tip), 1) << tip;
  // With all five flags stored, the next start leaves the guide off.
  EXPECT_EQ(FieldOf(StartLevel(1), "FirstLevelGuide", "FirstLevelGuide", "on"), false);
}

TEST_F(Guide, ABurnedPattyGetsItsTipOnce) {
  StartLevel(1);
  // 3.2 s on the grill gave a cooked patty in the first test; 8.5 s takes it past that to burned.
  auto d = Dump(Drag("PattyDispenser", "Grill") + "step 8.5\n");
  EXPECT_EQ(Line(d), "Burned! Drag it to the bin");
  d = Dump(Drag("Patty", "TrashBin") + "frames 2\n");
  // Other tips are still unseen and may fill the line, so only the burned text is ruled out.
  EXPECT_NE(Line(d), "Burned! Drag it to the bin");
  EXPECT_EQ(PrefOf(d, "tipSeen_burned"), 1);
}

TEST_F(Guide, OnlyTheFirstCareerLevelAndFreePlayShowTips) {
  prefs().SetInt("userLevelAdvance", 1);
  // A missing guide would read as null, not false, so this also shows that the level loaded with
  // its guide.
  EXPECT_EQ(FieldOf(StartLevel(2), "FirstLevelGuide", "FirstLevelGuide", "on"), false);
  const auto d = Dump("pref set gameMode text FREEPLAY\nload Game-qz\nstep 7\n");
  EXPECT_EQ(FieldOf(d, "FirstLevelGuide", "FirstLevelGuide", "on"), true);
  EXPECT_EQ(Line(d), "The bottom bun first:\nburgers build from the bottom up");
}

}  // namespace
}  // namespace sp::testing
