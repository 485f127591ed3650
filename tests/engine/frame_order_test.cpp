/*
 * Pins the order in which the engine calls components within a frame, and what happens around
 * activation, creation, destruction, focus, scene loads and messages. Probe components append a
 * label to the global g_calls for each callback, and the tests compare that list after running
 * frames of 0.02 s. The list outlives a single test, so SetUp empties it, and tests clear it again
 * once their preparations are done.
 */
#include <string>
#include <vector>

#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

std::vector<std::string> g_calls;

// Records every callback it gets, with its own label.
class Probe : public ComponentOf<Probe> {
 public:
  static constexpr const char* kClassName = "Probe";
  std::string id = "p";
  void Created() override { g_calls.push_back(id + ".created"); }
  void Started() override {
    g_calls.push_back(id + ".started");
    // The routine runs up to its first NextFrame at once and records nothing yet, which is why no
    // ".routine" appears in the frame an object starts.
    StartRoutine(Tick());
  }
  void Step() override { g_calls.push_back(id + ".step"); }
  void LateStep() override { g_calls.push_back(id + ".late"); }
  void Destroyed() override { g_calls.push_back(id + ".destroyed"); }
  void FocusChanged(bool focused) override {
    g_calls.push_back(id + (focused ? ".focus" : ".blur"));
  }
  Routine Tick() {
    while (true) {
      co_await NextFrame{};
      g_calls.push_back(id + ".routine");
    }
  }
};

class FrameOrder : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    g_calls.clear();
  }
  static ObjectRef Make(const std::string& id, bool active = true) {
    ObjectTemplate t{.name = id, .active = active};
    // The label is set while the object is being built, before Created runs; otherwise the first
    // entry would read "p.created".
    t.With<Probe>([id](Probe& p) { p.id = id; });
    return Instantiate(t);
  }
};

TEST_F(FrameOrder, FollowsTheDocumentedPhases) {
  Make("a");
  Make("b");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.created", "b.created"}));
  g_calls.clear();
  Frames(1);
  // Each phase goes through all objects before the next phase begins: both start, then both step,
  // then both late-step.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.started", "b.started", "a.step", "b.step",
                                               "a.late", "b.late"}));
  g_calls.clear();
  Frames(1);
  // From the second frame on the waiting routines resume, after all the steps and before the late
  // steps.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.step", "b.step", "a.routine", "b.routine",
                                               "a.late", "b.late"}));
}

TEST_F(FrameOrder, InactiveObjectStartsOnTheFrameItIsActivated) {
  ObjectRef a = Make("a", false);
  Frames(2);
  // An inactive object is created at once, but its start is held back; two frames pass without
  // another call.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.created"}));
  a->SetActive(true);
  g_calls.clear();
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.started", "a.step", "a.late"}));
}

// Objects made during a walk join the next frame's walk.
class Spawner : public ComponentOf<Spawner> {
 public:
  static constexpr const char* kClassName = "Spawner";
  bool done = false;
  void Step() override {
    // Spawns once only, so the second frame shows the child's calls and no further creation.
    if (done) return;
    done = true;
    ObjectTemplate t{.name = "child"};
    t.With<Probe>([](Probe& p) { p.id = "c"; });
    Instantiate(t);
  }
};

TEST_F(FrameOrder, ObjectsMadeDuringStepJoinTheNextFrame) {
  ObjectTemplate t{.name = "spawner"};
  t.With<Spawner>();
  Instantiate(t);
  Frames(1);
  // The child is created in the middle of the step phase, yet gets neither a start nor a late step
  // in that frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.created"}));
  g_calls.clear();
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.started", "c.step", "c.late"}));
}

TEST_F(FrameOrder, DestroyIsQueuedToTheEndOfTheFrame) {
  ObjectRef a = Make("a");
  Frames(1);
  g_calls.clear();
  Destroy(a);
  EXPECT_TRUE(a);  // still readable until the frame ends
  Frames(1);
  // The frame brings no "a.step" or "a.late": once queued for destruction the object gets no more
  // ordinary callbacks, and the reference turns false when it is gone.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.destroyed"}));
  EXPECT_FALSE(a);
}

TEST_F(FrameOrder, FocusReachesEveryComponent) {
  Make("a");
  Make("b", false);
  g_calls.clear();
  FeedFocus(false);
  Frames(1);
  // The change is delivered when the frame runs, ahead of "a.started". The inactive "b" hears it
  // too, unlike the start and step calls.
  EXPECT_EQ(g_calls[0], "a.blur");
  EXPECT_EQ(g_calls[1], "b.blur");
}

TEST_F(FrameOrder, DisabledComponentGetsNoStep) {
  ObjectRef a = Make("a");
  Frames(1);
  // Disabling the component stops Step and LateStep, but not the routine it has already started.
  a->GetComponent<Probe>()->enabled = false;
  g_calls.clear();
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.routine"}));  // routines still run
}

TEST_F(FrameOrder, SceneLoadKeepsOnlyTheMarkedRoot) {
  RegisterScene("one", [] { Make("s1"); });
  RegisterScene("two", [] { Make("s2"); });
  LoadSceneNow("one");
  ObjectRef kept = Make("kept");
  KeepAcrossScenes(kept);
  ObjectRef child = CreateObject("child");
  // Only the root is marked; the child has to survive through its parent, although it was attached
  // after the marking.
  child->SetParent(kept);
  g_calls.clear();
  LoadScene("two");
  // LoadScene asks for the change and the frame carries it out, unlike LoadSceneNow, whose effect
  // is checked without running a frame.
  Frames(1);
  EXPECT_EQ(ActiveSceneName(), "two");
  EXPECT_TRUE(kept);
  EXPECT_TRUE(child);
  EXPECT_FALSE(FindByName("s1"));
  EXPECT_TRUE(FindByName("s2"));
  // The frame lasted 0.02 s, so a reading of 0 shows that the scene was changed after the frame's
  // time had been added.
  EXPECT_NEAR(TimeSinceSceneLoad(), 0, 1e-9);
}

TEST_F(FrameOrder, UnknownSceneIsLoggedAndIgnored) {
  RegisterScene("one", [] { Make("s1"); });
  LoadSceneNow("one");
  // Drops the lines logged so far, so the one line counted below can come only from the failed
  // load.
  TakeLogLines();
  LoadSceneNow("nowhere");
  EXPECT_EQ(ActiveSceneName(), "one");
  EXPECT_TRUE(FindByName("s1"));
  auto log = TakeLogLines();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("nowhere"), std::string::npos);
}

struct Answer : ComponentOf<Answer> {
  static constexpr const char* kClassName = "Answer";
  int heard = 0;
  bool Message(std::string_view name) override {
    // The return value says whether the component knows the message, and SendMessage passes on
    // whether anyone did.
    if (name != "GainSomethingByTime") return false;
    ++heard;
    return true;
  }
};

TEST_F(FrameOrder, MessagesReachEveryAnsweringComponent) {
  ObjectTemplate t{.name = "o"};
  t.With<Answer>().With<Answer>().With<Probe>();
  ObjectRef o = Instantiate(t);
  EXPECT_TRUE(o->SendMessage("GainSomethingByTime"));
  EXPECT_FALSE(o->SendMessage("Nobody"));
  int total = 0;
  for (auto& c : o->components())
    if (auto* a = dynamic_cast<Answer*>(c.get())) total += a->heard;
  // Two components heard the message once each. Stopping at the first answer would give 1, and the
  // unknown name adds nothing.
  EXPECT_EQ(total, 2);
}

}  // namespace
}  // namespace sp
