// Tweens of scale and local position, advanced after the routines each frame.
#include <algorithm>
#include <cmath>

#include "engine/runtime_state.h"

namespace sp {
namespace {

// Gives 0, the id of no tween, when the object is gone. Scale and position are separate
// properties, so one of each can run on an object at once.
TweenId AddTween(ObjectRef object, const TweenDesc& desc, bool scale) {
  if (!object) return 0;
  auto& s = State();
  // A new tween of the same property takes over from the old one.
  std::erase_if(s.tweens,
                [&](const TweenEntry& t) { return t.object == object && t.scale == scale; });
  const TweenId id = s.nextTweenId++;
  // The start value stays zero and unbegun here; AdvanceTweens reads the real one when the delay
  // has run out.
  s.tweens.push_back({id, object, scale, desc, {}, 0, false});
  return id;
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      // Both halves meet at the middle: at t = 0.5 each gives 0.5.
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      const float u = t - 1;
      // Runs past 1 before it settles, e.g. about 1.088 at t = 0.5, so Lerp must not clamp its
      // factor.
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::OutBounce: {
      constexpr float n = 7.5625f, d = 2.75f;
      // A parabola whose lowest point is lift, reached at t = at. Neighbouring arcs meet at 1: at
      // t = 1/d the first gives 1 and the second 0.25 + 0.75.
      auto arc = [&](float at, float lift) { return n * (t - at) * (t - at) + lift; };
      if (t < 1 / d) return n * t * t;
      if (t < 2 / d) return arc(1.5f / d, 0.75f);
      if (t < 2.5f / d) return arc(2.25f / d, 0.9375f);
      return arc(2.625f / d, 0.984375f);
    }
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutSine:
      return std::sin(t * static_cast<float>(M_PI) / 2);
  }
  return t;
}

TweenId TweenScale(ObjectRef object, const TweenDesc& desc) {
  return AddTween(object, desc, true);
}
TweenId TweenMove(ObjectRef object, const TweenDesc& desc) {
  return AddTween(object, desc, false);
}

// Drops scale and position tweens alike, and the object stays at the value last written.
void StopTweens(ObjectRef object) {
  std::erase_if(State().tweens, [&](const TweenEntry& t) { return t.object == object; });
}

// True during a tween's delay as well, before anything has moved.
bool IsTweening(ObjectRef object) {
  return std::any_of(State().tweens.begin(), State().tweens.end(),
                     [&](const TweenEntry& t) { return t.object == object; });
}

void AdvanceTweens() {
  auto& s = State();
  for (TweenEntry& t : s.tweens) {
    GameObject* o = t.object.get();
    if (!o) continue;
    // Elapsed time includes the delay. With delay 0.5 and duration 1, an elapsed 1.0 gives run 0.5
    // and progress 0.5.
    t.elapsed += t.desc.unscaled ? s.unscaledDeltaTime : s.deltaTime;
    if (t.elapsed < t.desc.delay) continue;
    Vec3& value = t.scale ? o->localScale : o->localPosition;
    if (!t.begun) {
      // Taken once, after the delay, so a change made to the object while it waited becomes the
      // starting point.
      t.from = value;
      t.begun = true;
    }
    const double run = t.elapsed - t.desc.delay;
    // The slack absorbs the rounding of summed frame times.
    const bool over = run + 1e-6 >= t.desc.duration;
    // A zero duration counts as over at once, so the division never sees it.
    const auto progress = over ? 1.0f : static_cast<float>(run / t.desc.duration);
    // The last step writes the target itself, so no rounding from the easing is left behind.
    value = over ? t.desc.target : Lerp(t.from, t.desc.target, ApplyEase(t.desc.ease, progress));
  }
  std::erase_if(s.tweens, [](const TweenEntry& t) {
    // The same test as in the loop, so a tween goes in the frame that wrote its target. Without
    // begun, a zero-length tween within the slack of its delay would go before writing anything.
    return !t.object || (t.begun && t.elapsed - t.desc.delay + 1e-6 >= t.desc.duration);
  });
}

}  // namespace sp
