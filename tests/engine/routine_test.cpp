/*
 * Drives coroutine routines through a runtime stepped by hand, 0.02 s a frame, and reads their
 * progress from a list of strings. StartRoutine runs a body up to its first wait before it
 * returns; later frames resume it when its time, condition, child routine or web result is ready.
 * A routine belongs to the component that started it, so the tests also end the owner in several
 * ways and check that nothing more is written.
 */
#include <string>
#include <vector>

#include "tests/common/fake_http_client.h"
#include "tests/common/runtime_fixture.h"

namespace sp {
namespace {

// A component whose routines write what they reach into a shared list.
class Host : public ComponentOf<Host> {
 public:
  static constexpr const char* kClassName = "Host";
  std::vector<std::string>* out = nullptr;

  Routine Seconds(double s) {
    out->push_back("begin");
    co_await WaitSeconds{s};
    out->push_back("end");
  }
  Routine Unscaled(double s) {
    co_await WaitUnscaledSeconds{s};
    out->push_back("end");
  }
  Routine Until(bool* flag) {
    // The lambda keeps the pointer and reads it on later frames, so the flag must outlive the
    // routine.
    co_await WaitUntil{[flag] { return *flag; }};
    out->push_back("end");
  }
  Routine Child() {
    out->push_back("child begin");
    co_await WaitSeconds{0.1};
    out->push_back("child end");
  }
  Routine Parent() {
    out->push_back("parent begin");
    co_await Child();
    out->push_back("parent end");
  }
  Routine Instant() {
    out->push_back("instant");
    co_return;
  }
  Routine ParentOfInstant() {
    co_await Instant();
    out->push_back("parent continues at once");
  }
  // The url is taken by value so that it lives in the coroutine's own frame; a reference to the
  // caller's temporary would dangle after the first wait.
  Routine Web(std::string url) {
    const WebRequest request{.url = url};
    WebResult r = co_await WaitWeb(request);
    out->push_back(r.error.empty() ? std::to_string(r.status) + " " + r.body : r.error);
  }
  Routine DeactivateSelf() {
    out->push_back("before");
    // This stops the very routine that is running. The call still returns into the body, which
    // goes on to the next wait and is not resumed from there.
    gameObject().SetActive(false);
    co_await NextFrame{};
    out->push_back("after");  // never reached
  }
};

class RoutineTest : public testing::RuntimeTest {
 protected:
  Host* MakeHost() {
    ObjectTemplate t{.name = "host"};
    // The routines write through this pointer, so it is set while the object is made, before a
    // test can start one.
    t.With<Host>([this](Host& h) { h.out = &calls; });
    host = Instantiate(t);
    return host->GetComponent<Host>();
  }
  std::vector<std::string> calls;
  ObjectRef host;
};

TEST_F(RoutineTest, StartRunsTheBodyToItsFirstWait) {
  Host* h = MakeHost();
  h->StartRoutine(h->Seconds(1));
  EXPECT_EQ(calls, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, GameSecondsWaitEndsOnTheFrameTheTimeIsReached) {
  Host* h = MakeHost();
  h->StartRoutine(h->Seconds(1));
  // 49 frames make 0.98 s, still short of the second; the fiftieth reaches it.
  Frames(49);
  EXPECT_EQ(calls.size(), 1u);
  Frames(1);
  EXPECT_EQ(calls.back(), "end");
}

TEST_F(RoutineTest, GameSecondsStopWithTimeScaleZeroButUnscaledRun) {
  Host* h = MakeHost();
  h->StartRoutine(h->Seconds(0.1));
  SetTimeScale(0);
  // 0.4 s of real time passes, four times the wait, but no game time.
  Frames(20);
  EXPECT_EQ(calls, std::vector<std::string>{"begin"});
  h->StartRoutine(h->Unscaled(0.1));
  Frames(5);
  EXPECT_EQ(calls.back(), "end");
  SetTimeScale(1);
  // Five frames are the full 0.1 s, so the paused frames counted for nothing. The first "end" came
  // from the unscaled routine, this one from the scaled.
  Frames(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"begin", "end", "end"}));
}

TEST_F(RoutineTest, ConditionIsCheckedEachFrame) {
  Host* h = MakeHost();
  bool flag = false;
  h->StartRoutine(h->Until(&flag));
  Frames(3);
  EXPECT_TRUE(calls.empty());
  flag = true;
  Frames(1);
  EXPECT_EQ(calls, std::vector<std::string>{"end"});
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForItsEnd) {
  Host* h = MakeHost();
  h->StartRoutine(h->Parent());
  // Parent and child both reach their lines inside the StartRoutine call, before a frame has run.
  EXPECT_EQ(calls, (std::vector<std::string>{"parent begin", "child begin"}));
  Frames(10);
  EXPECT_EQ(calls.back(), "parent end");
  // A child that ends without waiting does not cost its parent a frame.
  h->StartRoutine(h->ParentOfInstant());
  EXPECT_EQ(calls.back(), "parent continues at once");
}

TEST_F(RoutineTest, StateMovesFromWaitingToFinished) {
  Host* h = MakeHost();
  const RoutineId id = h->StartRoutine(h->Seconds(0.02));
  EXPECT_EQ(RoutineStateOf(id), RoutineState::Waiting);
  Frames(1);
  EXPECT_EQ(RoutineStateOf(id), RoutineState::Finished);
}

TEST_F(RoutineTest, StoppedRoutineNeverResumes) {
  Host* h = MakeHost();
  const RoutineId id = h->StartRoutine(h->Seconds(0.02));
  h->StopRoutine(id);
  EXPECT_EQ(RoutineStateOf(id), RoutineState::Stopped);
  Frames(5);
  EXPECT_EQ(calls, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
  Host* h = MakeHost();
  h->StartRoutine(h->Seconds(0.1));
  Destroy(host);
  Frames(10);
  EXPECT_EQ(calls, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
  Host* h = MakeHost();
  h->StartRoutine(h->Seconds(0.1));
  host->SetActive(false);
  // No frame runs between hiding and showing, so the stop cannot rely on a frame finding the
  // object inactive, and showing it again does not revive the routine.
  host->SetActive(true);
  Frames(10);
  EXPECT_EQ(calls, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
  Host* h = MakeHost();
  const RoutineId id = h->StartRoutine(h->DeactivateSelf());
  Frames(3);
  EXPECT_EQ(calls, std::vector<std::string>{"before"});
  EXPECT_NE(RoutineStateOf(id), RoutineState::Waiting);
}

TEST_F(RoutineTest, HandleReadsEmptyAfterDestroyEvenWhenTheSlotIsReused) {
  ObjectRef a = CreateObject("a");
  Destroy(a);
  Frames(1);
  ObjectRef b = CreateObject("b");
  // Proves that the slot was reused; without that, the empty handle below would say nothing about
  // telling the old object from the new one.
  EXPECT_EQ(a.slot, b.slot);
  EXPECT_FALSE(a);
  EXPECT_EQ(a.get(), nullptr);
  EXPECT_TRUE(b);
  ComponentRef<Host> none{a};
  EXPECT_FALSE(none);
}

// A handle kept past its runtime (a static of a game class, say) reads as
// empty once the runtime is closed.
TEST_F(RoutineTest, HandleReadsEmptyOnceItsRuntimeIsClosed) {
  ObjectRef kept = CreateObject("kept");
  ASSERT_TRUE(kept);
  CloseRuntime();
  EXPECT_FALSE(kept);
  EXPECT_EQ(kept.get(), nullptr);
  InitRuntime({.prefs = &prefs});
}

class RoutineWebTest : public RoutineTest {
 protected:
  // Opens the runtime itself instead of calling the base SetUp, because the web client has to be
  // among the options given to InitRuntime.
  void SetUp() override { InitRuntime({.prefs = &prefs, .web = &web}); }
  testing::FakeHttpClient web;
};

TEST_F(RoutineWebTest, WebWaitResumesWithTheResultOnTheMainLoop) {
  web.Reply("http://x/a", {.status = 200, .body = "hello"});
  Host* h = MakeHost();
  h->StartRoutine(h->Web("http://x/a"));
  // The reply was ready beforehand, yet the routine gets it only once a frame runs.
  EXPECT_TRUE(calls.empty());
  Frames(1);
  EXPECT_EQ(calls, std::vector<std::string>{"200 hello"});
}

TEST_F(RoutineWebTest, RoutineStoppedWhileWaitingForTheWebIsNotResumed) {
  web.Reply("http://x/a", {.status = 200, .body = "late"});
  Host* h = MakeHost();
  h->StartRoutine(h->Web("http://x/a"));
  // The owner goes while the request is still waiting; its result must not resume a routine whose
  // component is gone.
  Destroy(host);
  Frames(3);
  EXPECT_TRUE(calls.empty());
}

// Uses no fixture, so that the runtime has no web client. The wait then yields an error result
// without a frame, and Web writes that text in place of a status and body.
TEST(RoutineNoNetwork, WebWaitWithoutAClientGivesAnErrorAtOnce) {
  MemoryPrefStore prefs;
  InitRuntime({.prefs = &prefs});
  std::vector<std::string> calls;
  ObjectTemplate t{.name = "host"};
  t.With<Host>([&](Host& h) { h.out = &calls; });
  Host* h = Instantiate(t)->GetComponent<Host>();
  h->StartRoutine(h->Web("http://x/a"));
  EXPECT_EQ(calls, std::vector<std::string>{"no network in this run"});
  CloseRuntime();
}

}  // namespace
}  // namespace sp
