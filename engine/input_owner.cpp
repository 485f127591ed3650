// Who owns a frame's input: the topmost overlay, a full-screen ad, or the game.
#include <utility>

#include "engine/runtime_state.h"

namespace sp {
namespace {

constexpr int kEscape = static_cast<int>(Key::Escape);

bool Shown(const GameObject& o) {
  if (!o.overlay || o.PendingDestroy() || !o.ActiveInHierarchy()) return false;
  const Vec3 scale = o.WorldScale();
  return scale.x != 0 && scale.y != 0;
}

// The ad canvas's layer is drawn over the game's; within a layer the nearer
// is drawn over the farther, and on equal depth the later made.
bool Above(const GameObject& a, const GameObject& b) {
  if (a.layer != b.layer) return a.layer > b.layer;
  const float az = a.Position().z, bz = b.Position().z;
  if (az != bz) return az < bz;
  return a.id() > b.id();
}

ObjectRef TopOverlay() {
  RuntimeState& s = State();
  if (s.overlaysVersion != s.objectsVersion) {
    s.overlays.clear();
    for (GameObject* o : s.order)
      if (o->overlay) s.overlays.push_back(o);
    s.overlaysVersion = s.objectsVersion;
  }
  const GameObject* top = nullptr;
  for (const GameObject* o : s.overlays)
    if (Shown(*o) && (!top || Above(*o, *top))) top = o;
  return top ? top->self() : ObjectRef{};
}

// A key that went down while the owner had the keys stays the owner's until
// it comes up.
void TakeKeys(InputState& in) {
  for (int k = 0; k < 3; ++k) {
    if (in.keysOwned) {
      in.keySwallowed[k] = in.keyHeld[k];
      in.keyDown[k] = in.keyUp[k] = false;
    } else if (in.keySwallowed[k]) {
      in.keyDown[k] = in.keyUp[k] = false;
      in.keySwallowed[k] = in.keyHeld[k];
    }
  }
}

}  // namespace

void SampleInputOwner() {
  RuntimeState& s = State();
  InputState& in = s.input;
  in.owner = {s.suspended ? ObjectRef{} : TopOverlay(), s.suspended};
  if (in.down) in.pressOwner = in.owner;
  in.foreignPress = (in.held || in.up) && !(in.pressOwner == in.owner);

  const GameObject* overlay = in.owner.overlay.get();
  in.keysOwned = in.owner.suspended || (overlay && !overlay->overlay->back.empty());
  const bool back = in.keysOwned && in.keyUp[kEscape];
  TakeKeys(in);
  in.backControl = {};
  in.suspendedBackDue = back && in.owner.suspended;
  if (back && overlay)
    if (ObjectRef control = overlay->FindChild(overlay->overlay->back);
        control && control->ActiveInHierarchy())
      in.backControl = control;
}

void AnswerBackWhileSuspended() {
  RuntimeState& s = State();
  if (!std::exchange(s.input.suspendedBackDue, false) || !s.suspendedBack) return;
  const std::function<void()> back = s.suspendedBack;  // closing the ad drops it
  back();
}

ObjectRef InputOverlay() {
  return State().input.owner.overlay;
}

bool InputOwnedByOverlay() {
  const InputOwner& owner = State().input.owner;
  return owner.suspended || owner.overlay;
}

ObjectRef BackControl() {
  return State().input.backControl;
}

bool OnInputOverlay(const GameObject& object) {
  const InputOwner& owner = State().input.owner;
  if (owner.suspended) return false;
  const GameObject* overlay = owner.overlay.get();
  if (!overlay) return true;
  for (const GameObject* o = &object; o; o = o->parent().get())
    if (o == overlay) return true;
  return false;
}

}  // namespace sp
