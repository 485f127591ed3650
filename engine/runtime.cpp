// The runtime's module state and the frame loop.
#include "engine/runtime.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/runtime_state.h"

namespace sp {
namespace {

// Null until InitRuntime and again after CloseRuntime. RuntimeReady, CloseRuntime and
// HearPrefTrouble test for that; the accessors below dereference it unchecked and so need
// InitRuntime first.
std::unique_ptr<RuntimeState> g_state;

// An object marked for destruction stays in the order list and keeps its slot until
// RemoveDestroyed, so lookups and walks have to filter it out here.
bool Alive(GameObject* o) {
  return o && !o->PendingDestroy();
}

// Asked right before a call, not once per walk: a component disabled, or whose object was marked,
// by an earlier call of the same walk is then skipped.
bool Steppable(Component* c) {
  if (!RuntimeAccess::Alive(*c) || !c->enabled) return false;
  GameObject* o = c->self().get();
  return Alive(o) && o->ActiveInHierarchy();
}

// Builds a parent before its children and appends to `made` in that order, which is the order
// Instantiate later calls Created in. The reference `o` stays good while the recursion adds slots,
// because each object has its own heap allocation.
ObjectRef BuildTree(const ObjectTemplate& tpl, ObjectRef parent, std::vector<GameObject*>& made) {
  ObjectRef ref = CreateObject(tpl.name);
  GameObject& o = *ref.get();
  // Set before the components are attached: Instantiate clears it and calls Created itself once
  // the whole tree stands.
  RuntimeAccess::DeferCreated(o) = true;
  o.tag = tpl.tag;
  o.layer = tpl.layer;
  o.localPosition = tpl.position;
  o.localScale = tpl.scale;
  o.localRotation = tpl.rotation;
  o.look = tpl.look;
  o.collider = tpl.collider;
  o.label = tpl.label;
  o.sound = tpl.sound;
  o.overlay = tpl.overlay;
  // EndSounds looks only at this list, so a copy that starts out playing must be entered here for
  // its flag to be cleared later.
  if (o.sound && o.sound->playing) g_state->soundsPlaying.push_back(ref);
  if (parent) o.SetParent(parent, false);
  o.SetActive(tpl.active);
  for (const auto& proto : tpl.components) o.Attach(proto->Clone());
  made.push_back(&o);
  for (const auto& child : tpl.children) BuildTree(child, ref, made);
  return ref;
}

// Only marks; memory, slot and list entries stay until RemoveDestroyed, so this may be called
// while the lists are being walked. A second mark returns at once and does not descend again.
void MarkDestroyed(GameObject& o) {
  if (o.PendingDestroy()) return;
  RuntimeAccess::PendingDestroy(o) = true;
  g_state->destroyQueued = true;
  StopRoutinesBelow(o);
  for (ObjectRef child : o.children())
    if (GameObject* c = child.get()) MarkDestroyed(*c);
}

// Removes every object marked for destruction; Destroyed callbacks may mark more.
void RemoveDestroyed() {
  auto& s = *g_state;
  while (s.destroyQueued) {
    s.destroyQueued = false;
    // The callbacks run over this separate list because a Destroyed may create objects, which
    // would grow s.order under a loop over it.
    std::vector<GameObject*> going;
    for (GameObject* o : s.order)
      if (o->PendingDestroy()) going.push_back(o);
    for (GameObject* o : going)
      for (auto& c : RuntimeAccess::Components(*o)) {
        if (!RuntimeAccess::Alive(*c)) continue;
        StopRoutinesOf(c.get());
        c->Destroyed();
        RuntimeAccess::Alive(*c) = false;
      }
    // The lists give up their raw pointers while the objects still exist: these predicates read
    // through the pointers, and owned[slot].reset() below frees what they point to.
    std::erase_if(s.components, [](Component* c) { return !RuntimeAccess::Alive(*c); });
    std::erase_if(s.order, [](GameObject* o) { return o->PendingDestroy(); });
    std::erase_if(s.tweens, [](const TweenEntry& t) {
      GameObject* o = t.object.get();
      return !o || o->PendingDestroy();
    });
    for (GameObject* o : going) {
      // Only a surviving parent needs its child list mended. A parent that is going too takes its
      // list with it.
      if (GameObject* p = o->parent().get(); p && !p->PendingDestroy())
        std::erase(RuntimeAccess::Children(*p), o->self());
      // Copied out because `o` is freed below. With slot 4 at generation 1, the entry becomes
      // {nullptr, 2}; an old handle {4, 1} then cannot match the next object there, whose handle
      // is {4, 2}.
      const uint32_t slot = o->self().slot;
      // A generation past the last wraps to 1: 0 never names a live object.
      s.slots[slot] = {nullptr, std::max<uint32_t>(1, s.slots[slot].generation + 1)};
      s.owned[slot].reset();
      s.freeSlots.push_back(slot);
    }
    ++g_hierarchyVersion;  // handles to the objects gone now read empty
    // CreateObject raises this too, so a changed value means the set of objects may differ.
    ++s.objectsVersion;
  }
}

// Starts with the object itself and climbs, so a kept object counts as under its own root. Null
// gives false.
bool UnderKeptRoot(GameObject* o) {
  for (; o; o = o->parent().get())
    for (ObjectRef kept : g_state->keptRoots)
      if (kept == o->self()) return true;
  return false;
}

// Folds the queued events, in order, into one state for the frame. Press and release may both fall
// in it: Down then Up leaves down and up true and held false.
void SampleInput() {
  auto& s = *g_state;
  InputState& in = s.input;
  // These flags last one frame. The held flags, pointer position and focus carry over, since the
  // next events are judged against them.
  in.down = in.up = in.moved = false;
  for (int k = 0; k < 3; ++k) in.keyDown[k] = in.keyUp[k] = false;
  std::vector<bool> focusChanges;
  for (const InputEvent& e : s.inputQueue) {
    switch (e.kind) {
      case InputEvent::Kind::Down:
        in.pointer = in.pressPoint = e.position;
        in.held = in.down = true;
        break;
      case InputEvent::Kind::Move:
        // Kept once set, so a later Move to the same spot does not undo it. A Move that repeats
        // the current position is no movement.
        in.moved = in.moved || !(in.pointer == e.position);
        in.pointer = e.position;
        break;
      case InputEvent::Kind::Up:
        // An Up with no press held makes no release. The event carries no position, so the release
        // point is wherever the pointer was last.
        if (in.held) in.up = true;
        in.held = false;
        in.releasePoint = in.pointer;
        break;
      case InputEvent::Kind::KeyDown:
        in.keyDown[static_cast<int>(e.key)] = !in.keyHeld[static_cast<int>(e.key)];
        in.keyHeld[static_cast<int>(e.key)] = true;
        break;
      case InputEvent::Kind::KeyUp:
        in.keyUp[static_cast<int>(e.key)] = in.keyHeld[static_cast<int>(e.key)];
        in.keyHeld[static_cast<int>(e.key)] = false;
        break;
      case InputEvent::Kind::Focus:
        // Only real changes are noted. Focus lost and regained within one frame gives two calls,
        // false then true, both made when AppFocused already reads true.
        if (in.focused != e.focused) focusChanges.push_back(e.focused);
        in.focused = e.focused;
        break;
      case InputEvent::Kind::ScreenSize:  // applied when fed
        break;
    }
  }
  s.inputQueue.clear();
  // Runs once the queue is folded, but before FocusChanged lets components alter the objects that
  // the choice of owner depends on.
  SampleInputOwner();
  for (bool focused : focusChanges) {
    // The count is fixed and the list indexed, since a callback may add components. Disabled and
    // inactive ones are told as well: only Alive is tested here, not Steppable.
    const size_t count = s.components.size();
    for (size_t i = 0; i < count; ++i)
      if (Component* c = s.components[i]; RuntimeAccess::Alive(*c)) c->FocusChanged(focused);
  }
}

void DeliverFinishedWork() {
  auto& s = *g_state;
  if (s.web) {
    // Blocks until nothing is in flight, so the frame in which a result arrives does not depend on
    // network speed.
    if (s.desc.deterministicWeb && s.web->InFlight() > 0) s.web->WaitAll();
    for (auto& [id, result] : s.web->TakeFinished()) {
      // A result whose id has an entry here is stored in it and calls nothing. Otherwise
      // webWaiting is searched, and an id found in neither is dropped.
      if (auto slot = s.webResults.find(id); slot != s.webResults.end()) {
        slot->second = {true, std::move(result)};
        continue;
      }
      auto it = s.webWaiting.find(id);
      if (it == s.webWaiting.end()) continue;
      // Taken out and erased before the call, because `done` may send another request, which
      // inserts into the same map.
      auto done = std::move(it->second);
      s.webWaiting.erase(it);
      if (done) done(result);
    }
  }
  std::vector<std::function<void()>> tasks;
  {
    // The lock covers only the swap. Tasks run without it, so a task may post another; that one
    // lands in the emptied list and waits for the next frame. Tasks posted by the web callbacks
    // above still run in this one.
    std::lock_guard lock(s.taskMutex);
    tasks.swap(s.tasks);
  }
  for (auto& task : tasks) task();
}

// Measured in unscaled time, so a sound ends on schedule even while game time stands still.
// Entries whose object is gone or whose sound was already stopped just leave the list.
void EndSounds() {
  std::erase_if(g_state->soundsPlaying, [](ObjectRef r) {
    GameObject* o = r.get();
    if (!o || !o->sound || !o->sound->playing) return true;
    if (UnscaledTime() < o->sound->playingUntil) return false;
    o->sound->playing = false;
    return true;
  });
}

void RunDelayedDestroys() {
  auto& s = *g_state;
  std::vector<ObjectRef> due;
  std::erase_if(s.delayedDestroys, [&](const PendingDestroy& d) {
    // The slack absorbs rounding: a delay of 0.1 asked for at 0.2 is stored as
    // 0.30000000000000004, which a clock reading 0.3 would miss by a frame.
    if (Time() + 1e-9 < d.at) return false;
    due.push_back(d.object);
    return true;
  });
  // This marks the objects before any stepping, so their components get no Step this frame
  // although removal waits until its end.
  for (ObjectRef r : due) Destroy(r);
}

template <class Call>
void WalkComponents(Call call) {
  auto& s = *g_state;
  // Components added by a call lie past this count and are left for a later walk. Indexing stays
  // valid if the list reallocates as it grows.
  const size_t count = s.components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = s.components[i];
    if (Steppable(c)) call(c);
  }
}

}  // namespace

RuntimeState& State() {
  return *g_state;
}

namespace {

constexpr double kTellAgainSeconds = 10;  // a burst of store troubles is told to the player once

// Every trouble of the store is logged; what the player must know is told once a burst.
void HearPrefTrouble(const PrefTrouble& trouble) {
  // The store is not owned and may outlive the runtime while still holding this listener.
  if (!g_state) return;
  LogWarning(trouble.line);
  if (trouble.tell.empty()) return;
  double& toldAt = g_state->prefTroubleToldAt;
  // A negative time means nothing was told yet. After a notice at 3 s, trouble at 12.9 s is only
  // logged and trouble at 13 s is told again. Suppressed ones do not move the time, so steady
  // trouble is told about every ten seconds.
  if (toldAt >= 0 && UnscaledTime() - toldAt < kTellAgainSeconds) return;
  toldAt = UnscaledTime();
  TellPlayer(trouble.tell);
}

// Null selects the store inside the state, so s.prefs can be dereferenced without a test once
// InitRuntime has run.
void UsePrefStore(PrefStore* store) {
  auto& s = *g_state;
  s.prefs = store ? store : &s.fallbackPrefs;
  s.prefs->SetTroubleListener(HearPrefTrouble);
}

}  // namespace

void InitRuntime(const RuntimeDesc& desc) {
  // The old world must go first: its Destroyed callbacks still need the old state.
  CloseRuntime();
  // Scenes, statics, driver commands and listeners live in this state and are not part of
  // RuntimeDesc, so they have to be registered again after each InitRuntime.
  g_state = std::make_unique<RuntimeState>();
  auto& s = *g_state;
  // Points at the vector itself, not its elements, so it stays right when the vector grows.
  // CloseRuntime clears it before the state is freed.
  g_objectSlots = &s.slots;
  s.desc = desc;
  s.screenWidth = desc.screenWidth;
  s.screenHeight = desc.screenHeight;
  s.random.Seed(desc.seed);
  UsePrefStore(desc.prefs);
  s.web = desc.web;
  s.osText = desc.osText;
  s.appVersion = desc.appVersion;
  s.packageId = desc.packageId;
  s.wallClockBase = desc.wallClock;
}

void CloseRuntime() {
  if (!g_state) return;
  // Marking leaves s.order unchanged, which makes this loop valid; the removal follows separately,
  // while callbacks can still reach the state.
  for (GameObject* o : g_state->order) MarkDestroyed(*o);
  RemoveDestroyed();
  StopAllRoutinesForShutdown();
  g_objectSlots = nullptr;
  g_state.reset();
}

bool RuntimeReady() {
  return g_state != nullptr;
}

void RunFrame(double frameSeconds) {
  auto& s = *g_state;
  ++s.frame;
  s.unscaledDeltaTime = static_cast<float>(frameSeconds);
  // Suspension zeroes the scale for the frame without touching timeScale. It is read once, so a
  // SetTimeScale made by a component takes effect next frame.
  const double scale = s.suspended ? 0.0 : s.timeScale;
  s.deltaTime = static_cast<float>(frameSeconds * scale);
  // Time adds up in whole nanoseconds, so rounding does not build up in a floating sum: 50 frames
  // of 0.02 s add 20000000 each and give exactly one second. At scale 0.5 game time gains 10000000
  // per frame.
  s.unscaledNanos += std::llround(frameSeconds * 1e9);
  s.timeNanos += std::llround(frameSeconds * scale * 1e9);

  // Sampling comes first because what follows may react to this frame's input. Objects made by the
  // tasks and callbacks of this step are in time for the Started pass below.
  SampleInput();  // 1
  AnswerBackWhileSuspended();
  DeliverFinishedWork();
  EndSounds();
  RunDelayedDestroys();

  const size_t count = s.components.size();  // 2
  for (size_t i = 0; i < count; ++i) {
    Component* c = s.components[i];
    // A component that is inactive or disabled now stays unstarted and is tried again each frame
    // until it can be stepped.
    if (!RuntimeAccess::Started(*c) && Steppable(c)) {
      RuntimeAccess::Started(*c) = true;
      c->Started();
    }
  }
  // The test matters for a component made or activated after the Started pass: it may be within
  // the count of this walk or the LateStep walk, yet must get Started first, next frame.
  WalkComponents([](Component* c) {  // 3
    if (RuntimeAccess::Started(*c)) c->Step();
  });
  ResumeRoutines();  // 4
  AdvanceTweens();
  WalkComponents([](Component* c) {  // 5
    if (RuntimeAccess::Started(*c)) c->LateStep();
  });
  RemoveDestroyed();  // 6
  // The request is emptied before the scene is built, so a LoadScene called by the builder
  // survives as the next request. It also gives LoadSceneNow a name that such a call cannot
  // overwrite.
  if (!s.requestedScene.empty()) LoadSceneNow(std::exchange(s.requestedScene, {}));
}

// --- objects -----------------------------------------------------------------

ObjectRef CreateObject(std::string name) {
  auto& s = *g_state;
  uint32_t slot;
  // RemoveDestroyed has already raised the generation of a freed slot, so reuse needs no change to
  // it. A new slot starts at generation 1, and `owned` grows along with `slots` to keep the
  // indices equal.
  if (!s.freeSlots.empty()) {
    slot = s.freeSlots.back();
    s.freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(s.slots.size());
    s.slots.push_back({nullptr, 1});
    s.owned.emplace_back();
  }
  ObjectSlot& entry = s.slots[slot];
  const ObjectRef ref{slot, entry.generation};
  // Slots are reused but ids keep counting up, so an id does not pass on to a slot's next object.
  s.owned[slot] = std::make_unique<GameObject>(ref, s.nextObjectId++, std::move(name));
  entry.object = s.owned[slot].get();
  // Appending keeps this list in creation order, which the finders and AllObjects rely on for
  // their results.
  s.order.push_back(entry.object);
  ++s.objectsVersion;
  return ref;
}

ObjectRef Instantiate(const ObjectTemplate& tpl, Vec3 position, float rotation, ObjectRef parent) {
  std::vector<GameObject*> made;
  ObjectRef root = BuildTree(tpl, parent, made);
  // The arguments replace the template's placement for the root alone; children keep their own.
  // The position is in world space, the rotation relative to the parent.
  root->SetPosition(position);
  root->localRotation = rotation;
  for (GameObject* o : made) RuntimeAccess::DeferCreated(*o) = false;
  // All objects are built, placed and parented by now, so a Created can look at the rest of the
  // tree. It runs for inactive objects too.
  for (GameObject* o : made)
    for (size_t i = 0; i < o->components().size(); ++i)
      if (RuntimeAccess::Alive(*o->components()[i])) o->components()[i]->Created();
  return root;
}

ObjectRef Instantiate(const ObjectTemplate& tpl) {
  return Instantiate(tpl, tpl.position, tpl.rotation);
}

void Destroy(ObjectRef object) {
  if (GameObject* o = object.get()) MarkDestroyed(*o);
}

// The handle is stored, not the object, so if the object goes earlier the later Destroy finds
// nothing. The delay counts game time and stands still while that does.
void Destroy(ObjectRef object, double delaySeconds) {
  if (delaySeconds <= 0) return Destroy(object);
  g_state->delayedDestroys.push_back({object, Time() + delaySeconds});
}

// Inactive objects are found too, unlike in the tag searches below. Among equal names the earliest
// made wins.
ObjectRef FindByName(std::string_view name) {
  for (GameObject* o : g_state->order)
    if (Alive(o) && o->name == name) return o->self();
  return {};
}

namespace {
// Most objects are "Untagged", as long as many tags: the first letter is
// compared before the rest.
bool Tagged(const GameObject& o, std::string_view tag) {
  // Equal sizes are established first, so reading o.tag[0] is valid whenever `tag` is not empty.
  return o.tag.size() == tag.size() && (tag.empty() || o.tag[0] == tag[0]) && o.tag == tag;
}
}  // namespace

ObjectRef FindWithTag(std::string_view tag) {
  for (GameObject* o : g_state->order)
    if (Alive(o) && Tagged(*o, tag) && o->ActiveInHierarchy()) return o->self();
  return {};
}

void FindAllWithTag(std::string_view tag, std::vector<ObjectRef>& found) {
  // Clearing keeps the vector's capacity, so a caller that searches often can avoid allocating
  // each time.
  found.clear();
  for (GameObject* o : g_state->order)
    if (Alive(o) && Tagged(*o, tag) && o->ActiveInHierarchy()) found.push_back(o->self());
}

std::vector<ObjectRef> FindAllWithTag(std::string_view tag) {
  std::vector<ObjectRef> found;
  FindAllWithTag(tag, found);
  return found;
}

std::vector<ObjectRef> AllObjects() {
  std::vector<ObjectRef> all;
  all.reserve(g_state->order.size());
  for (GameObject* o : g_state->order)
    if (Alive(o)) all.push_back(o->self());
  return all;
}

// --- scenes ------------------------------------------------------------------

void RegisterScene(const std::string& name, std::function<void()> build) {
  g_state->scenes[name] = std::move(build);
}

bool SceneExists(const std::string& name) {
  return g_state->scenes.contains(name);
}

// Only notes the name: a later call in the same frame replaces it, and an unknown name is reported
// when the load is tried.
void LoadScene(const std::string& name) {
  g_state->requestedScene = name;
}

void LoadSceneNow(const std::string& name) {
  auto& s = *g_state;
  auto it = s.scenes.find(name);
  if (it == s.scenes.end()) {
    LogWarning("scene \"" + name + "\" does not exist; staying in \"" + s.sceneName + "\"");
    return;
  }
  std::erase_if(s.keptRoots, [](ObjectRef r) { return !r; });
  // Keeping works for roots. A kept object below a parent that is not kept is still marked,
  // because MarkDestroyed descends from that parent.
  for (GameObject* o : s.order)
    if (!UnderKeptRoot(o)) MarkDestroyed(*o);
  RemoveDestroyed();
  // Set before the builder runs, so it reads its own scene's name and a time since load of zero.
  s.sceneName = name;
  s.sceneLoadTime = Time();
  it->second();
}

std::string ActiveSceneName() {
  return g_state->sceneName;
}

void KeepAcrossScenes(ObjectRef root) {
  for (ObjectRef kept : g_state->keptRoots)
    if (kept == root) return;
  g_state->keptRoots.push_back(root);
}

// --- time --------------------------------------------------------------------

double Time() {
  return static_cast<double>(g_state->timeNanos) / 1e9;
}
double UnscaledTime() {
  return static_cast<double>(g_state->unscaledNanos) / 1e9;
}
double TimeSinceSceneLoad() {
  return Time() - g_state->sceneLoadTime;
}
float DeltaTime() {
  return g_state->deltaTime;
}
float UnscaledDeltaTime() {
  return g_state->unscaledDeltaTime;
}
float TimeScale() {
  return g_state->timeScale;
}
void SetTimeScale(float scale) {
  g_state->timeScale = scale < 0 ? 0 : scale;
}
void SuspendGame(bool suspended, std::function<void()> back) {
  g_state->suspended = suspended;
  g_state->suspendedBack = suspended ? std::move(back) : nullptr;
}
bool GameSuspended() {
  return g_state->suspended;
}
int TargetFrameRate() {
  return g_state->targetFrameRate;
}
void SetTargetFrameRate(int fps) {
  g_state->targetFrameRate = fps;
}
uint64_t FrameCount() {
  return g_state->frame;
}

int64_t WallClockNow() {
  if (g_state->systemWallClock) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is the seconds east of UTC, daylight saving included: at UTC+2 it adds 7200, which
    // turns the system's seconds into local ones.
    return static_cast<int64_t>(now) + local.tm_gmtoff;
  }
  // The clock runs with unscaled time from the moment it was set; frames of
  // 1/50 s do not add up exactly in binary, so a micro-second of slack keeps
  // whole seconds whole.
  const double since = UnscaledTime() - g_state->wallClockSetAt;
  return g_state->wallClockBase + static_cast<int64_t>(std::floor(since + 1e-6));
}

void SetWallClock(int64_t seconds) {
  g_state->systemWallClock = false;
  g_state->wallClockBase = seconds;
  // Whole seconds count from this moment. Set to 1000 at unscaled time 5, the clock reads 1002 at
  // 7.5.
  g_state->wallClockSetAt = UnscaledTime();
}

void UseSystemWallClock() {
  g_state->systemWallClock = true;
}

// --- input -------------------------------------------------------------------

namespace {
void Feed(const InputEvent& event) {
  if (g_state->inputListener) g_state->inputListener(event);
  // A screen size is already applied by FeedScreenSize, so only the listener needs the event.
  if (event.kind != InputEvent::Kind::ScreenSize) g_state->inputQueue.push_back(event);
}
}  // namespace

void FeedPointerDown(Vec2 screen) {
  Feed({InputEvent::Kind::Down, screen});
}
void FeedPointerMove(Vec2 screen) {
  Feed({InputEvent::Kind::Move, screen});
}
void FeedPointerUp() {
  Feed({InputEvent::Kind::Up, {}});
}
void FeedKey(Key key, bool down) {
  Feed({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, {}, key});
}
void FeedFocus(bool focused) {
  Feed({InputEvent::Kind::Focus, {}, Key::Escape, focused});
}
void FeedScreenSize(int width, int height) {
  // Takes effect at once, not at the next sampling. The listener gets the clamped size: a width of
  // 4 is passed on as 16.
  g_state->screenWidth = std::clamp(width, kMinScreenSide, kMaxScreenSide);
  g_state->screenHeight = std::clamp(height, kMinScreenSide, kMaxScreenSide);
  Feed({InputEvent::Kind::ScreenSize,
        {static_cast<float>(g_state->screenWidth), static_cast<float>(g_state->screenHeight)}});
}
void SetInputListener(std::function<void(const InputEvent&)> listener) {
  g_state->inputListener = std::move(listener);
}

// A press that began under another owner of the input reads as none.
int TouchCount() {
  const InputState& in = g_state->input;
  // The frame of the release still counts as a touch, so that its Ended phase can be read.
  return (in.held || in.up) && !in.foreignPress ? 1 : 0;
}

// A touch that began or ended this frame is where it began or ended, though
// the pointer may have moved on within the frame.
Touch GetTouch(int) {
  const InputState& in = g_state->input;
  // Tested before `down`, so a tap that begins and ends within one frame is reported as Ended
  // alone. Both mouse edges are still set then.
  if (in.up) return {0, in.releasePoint, TouchPhase::Ended};
  if (in.down) return {0, in.pressPoint, TouchPhase::Began};
  return {0, in.pointer, in.moved ? TouchPhase::Moved : TouchPhase::Stationary};
}

Vec2 MousePosition() {
  return g_state->input.pointer;
}
bool MouseButtonDown() {
  return g_state->input.down;
}
bool MouseButtonHeld() {
  return g_state->input.held && !g_state->input.foreignPress;
}
bool MouseButtonUp() {
  return g_state->input.up && !g_state->input.foreignPress;
}
bool KeyDown(Key key) {
  return g_state->input.keyDown[static_cast<int>(key)];
}
bool KeyHeld(Key key) {
  const InputState& in = g_state->input;
  // Ownership is applied on reading and keyHeld itself stays raw, because SampleInput compares the
  // next key event with it.
  return !in.keysOwned && !in.keySwallowed[static_cast<int>(key)] &&
         in.keyHeld[static_cast<int>(key)];
}
bool KeyUp(Key key) {
  return g_state->input.keyUp[static_cast<int>(key)];
}
bool AppFocused() {
  return g_state->input.focused;
}
int ScreenWidth() {
  return g_state->screenWidth;
}
int ScreenHeight() {
  return g_state->screenHeight;
}

// --- random ------------------------------------------------------------------

void SeedRandom(uint64_t seed) {
  // Both RandomRange forms and RandomValue draw from this one generator, so adding or removing a
  // draw shifts the values that follow for the same seed.
  g_state->random.Seed(seed);
}
int RandomRange(int min, int maxExclusive) {
  return g_state->random.Range(min, maxExclusive);
}
float RandomRange(float min, float maxInclusive) {
  return g_state->random.Range(min, maxInclusive);
}
float RandomValue() {
  return g_state->random.Value01();
}

// --- preferences, web, device ------------------------------------------------

PrefStore& Prefs() {
  return *g_state->prefs;
}
void SetPrefStore(PrefStore* store) {
  UsePrefStore(store);
}

void SendWebRequest(const WebRequest& request, std::function<void(const WebResult&)> done) {
  auto& s = *g_state;
  if (!s.web) {
    // The failure is posted, not delivered here, so `done` does not run before this function has
    // returned, just as with a real request.
    PostToMainLoop([done = std::move(done)] {
      if (done) done({.error = "no network in this run"});
    });
    return;
  }
  // Results are handed out only by DeliverFinishedWork on the main loop, so even a request that
  // finishes at once finds its callback stored.
  s.webWaiting[s.web->Send(request)] = std::move(done);
}

std::string ServerOverride() {
  return g_state->serverOverride;
}
void SetServerOverride(std::string base) {
  g_state->serverOverride = std::move(base);
}
std::string OsText() {
  return g_state->osText;
}
void SetOsText(std::string text) {
  g_state->osText = std::move(text);
}
std::string AppVersion() {
  return g_state->appVersion;
}
std::string PackageId() {
  return g_state->packageId;
}
int SleepTimeout() {
  return g_state->sleepTimeout;
}
void SetSleepTimeout(int seconds) {
  g_state->sleepTimeout = seconds;
}
float ListenerVolume() {
  return g_state->listenerVolume;
}
void SetListenerVolume(float volume) {
  g_state->listenerVolume = volume;
}
float SoundEffectsVolume() {
  return g_state->soundEffectsVolume;
}
void SetSoundEffectsVolume(float volume) {
  // Out-of-range gains are pulled in, so 1.5 is stored as 1; SetListenerVolume stores its value as
  // given.
  g_state->soundEffectsVolume = std::clamp(volume, 0.0f, 1.0f);
}
float MusicVolume() {
  return g_state->musicVolume;
}
void SetMusicVolume(float volume) {
  g_state->musicVolume = std::clamp(volume, 0.0f, 1.0f);
}
bool FullScreen() {
  return g_state->fullScreen;
}
void SetFullScreen(bool full) {
  g_state->fullScreen = full;
}

void Quit() {
  // Tested before the flag is set, so repeated calls emit one effect.
  if (!g_state->quit) EmitEffect({"quit", {}});
  g_state->quit = true;
}
bool QuitRequested() {
  return g_state->quit;
}

void PostToMainLoop(std::function<void()> task) {
  // The mutex is part of the state, so other threads must have stopped posting before CloseRuntime
  // or a new InitRuntime.
  std::lock_guard lock(g_state->taskMutex);
  g_state->tasks.push_back(std::move(task));
}

// --- log and effects ---------------------------------------------------------

namespace {
constexpr size_t kMaxKept = 10000;  // lines and effects kept between takes

void Keep(std::string line, LogLevel level) {
  auto& s = *g_state;
  if (s.logListener) s.logListener(line, level);
  s.recentLog.push_back(line);
  if (s.recentLog.size() > 200) s.recentLog.pop_front();
  // A full list refuses new lines and keeps the old ones, while recentLog drops its oldest. The
  // listener has seen the line either way.
  if (s.logSinceTake.size() < kMaxKept) s.logSinceTake.push_back(std::move(line));
}
}  // namespace

void Log(std::string line) {
  Keep(std::move(line), LogLevel::Debug);
}

void LogWarning(std::string line) {
  Keep(std::move(line), LogLevel::Warning);
}

void TellPlayer(std::string text) {
  // Passes a copy, since the text is still needed for the effect, which may then take it by move.
  LogWarning(text);
  EmitEffect({"notice", {{"text", std::move(text)}}});
}

std::vector<std::string> TakeLogLines() {
  // Leaves an empty list behind, which also makes room again under the kMaxKept limit.
  return std::exchange(g_state->logSinceTake, {});
}

std::vector<std::string> RecentLogLines() {
  return {g_state->recentLog.begin(), g_state->recentLog.end()};
}

void EmitEffect(Effect effect) {
  auto& s = *g_state;
  if (s.effectListener) s.effectListener(effect);
  if (s.effects.size() < kMaxKept) s.effects.push_back(std::move(effect));
}

std::vector<Effect> TakeEffects() {
  return std::exchange(g_state->effects, {});
}
void SetEffectListener(std::function<void(const Effect&)> listener) {
  g_state->effectListener = std::move(listener);
}
void SetLogListener(std::function<void(const std::string&, LogLevel)> listener) {
  g_state->logListener = std::move(listener);
}

// --- inspection --------------------------------------------------------------

void RegisterStatics(const std::string& className, std::function<void(FieldVisitor&)> visit) {
  g_state->statics[className] = std::move(visit);
}

void VisitStatics(const std::function<void(const std::string&,
                                           const std::function<void(FieldVisitor&)>&)>& each) {
  for (const auto& [name, visit] : g_state->statics) each(name, visit);
}

void RegisterDriverCommand(const std::string& word,
                           std::function<std::string(const std::string& args)> handler) {
  g_state->driverCommands[word] = std::move(handler);
}

std::function<std::string(const std::string&)> DriverCommand(const std::string& word) {
  auto it = g_state->driverCommands.find(word);
  // An unknown word yields an empty function, which the caller must test before calling.
  return it == g_state->driverCommands.end() ? nullptr : it->second;
}

}  // namespace sp
