/*
 * Checks how effects reach the handlers added for them. Dispatch can be called directly with an
 * effect, or Install connects the listeners to the runtime so that what game objects emit arrives
 * the same way; handlers then read fields through Text.
 */
#include "platform/sdl/effect_listeners.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

TEST(EffectListeners, EachHandlerGetsTheEffectsOfItsKindInTheOrderAdded) {
  EffectListeners listeners;
  std::vector<std::string> seen;
  listeners.Add("sound", [&](const Effect& e) { seen.push_back("a:" + e.kind); });
  listeners.Add("open_url", [&](const Effect& e) { seen.push_back("b:" + e.kind); });
  listeners.Add("sound", [&](const Effect& e) { seen.push_back("c:" + e.kind); });
  listeners.Add("", [&](const Effect& e) { seen.push_back("all:" + e.kind); });
  listeners.Dispatch({"sound", {}});
  listeners.Dispatch({"open_url", {}});
  listeners.Dispatch({"toast", {}});
  // The handler that notes `all:` runs for all three effects, even the toast, and comes last
  // because it was added last.
  EXPECT_EQ(seen, (std::vector<std::string>{"a:sound", "c:sound", "all:sound", "b:open_url",
                                            "all:open_url", "all:toast"}));
}

TEST(EffectListeners, InstalledListenersReceiveWhatTheRuntimeEmits) {
  InitRuntime({});
  EffectListeners listeners;
  std::string clip;
  listeners.Add("sound", [&](const Effect& e) { clip = EffectListeners::Text(e, "clip"); });
  listeners.Install();
  ObjectRef o = CreateObject("grill");
  o->sound = SoundSource{.clip = "sizzle"};
  o->PlaySound();
  // Detached before `listeners` and `clip`, both locals, go out of scope.
  SetEffectListener(nullptr);
  CloseRuntime();
  EXPECT_EQ(clip, "sizzle");
}

TEST(EffectListeners, TextOfAnAbsentOrNonTextFieldIsEmpty) {
  const Effect e{"x", {{"n", int64_t{3}}, {"s", std::string("yes")}}};
  EXPECT_EQ(EffectListeners::Text(e, "s"), "yes");
  EXPECT_EQ(EffectListeners::Text(e, "n"), "");
  EXPECT_EQ(EffectListeners::Text(e, "missing"), "");
}

}  // namespace
}  // namespace sp
