// The runtime's module state, in one place. Private to engine/.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/random.h"
#include "engine/runtime.h"
#include "platform/prefs/memory_pref_store.h"

namespace sp {

struct RuntimeAccess;

struct RoutineEntry {
  RoutineId id = 0;
  Routine::Handle handle;
  Component* owner = nullptr;
  ObjectRef ownerObject;
  RoutineState state = RoutineState::Waiting;
};

struct TweenEntry {
  TweenId id = 0;
  ObjectRef object;
  bool scale = false;  // else local position
  TweenDesc desc;
  Vec3 from;
  double elapsed = 0;
  bool begun = false;
};

struct PendingDestroy {
  ObjectRef object;
  double at;  // game time
};

// Who owns a frame's input: an overlay, a full-screen ad, or the game (neither).
struct InputOwner {
  ObjectRef overlay;
  bool suspended = false;
  bool operator==(const InputOwner&) const = default;
};

struct InputState {
  Vec2 pointer;
  Vec2 pressPoint, releasePoint;  // where this frame's press and release happened
  bool held = false, down = false, up = false, moved = false;
  bool keyHeld[3] = {}, keyDown[3] = {}, keyUp[3] = {};
  bool focused = true;
  InputOwner owner;               // fixed when the frame's input is sampled
  InputOwner pressOwner;          // the owner the held press began under
  bool foreignPress = false;      // the press began under another owner: it reads as none
  bool keysOwned = false;         // the owner takes the keys from the game
  bool keySwallowed[3] = {};      // went down while owned: its release is no game key either
  ObjectRef backControl;          // what Escape tapped this frame
  bool suspendedBackDue = false;  // Escape came up over a full-screen ad
};

struct RuntimeState {
  RuntimeDesc desc;

  // objects: each lives in a slot of the table that handles read
  std::vector<ObjectSlot> slots;
  std::vector<std::unique_ptr<GameObject>> owned;  // by slot
  std::vector<uint32_t> freeSlots;
  std::vector<GameObject*> order;      // creation order
  std::vector<Component*> components;  // creation order
  uint64_t nextObjectId = 1;
  uint64_t nextComponentOrder = 1;
  bool destroyQueued = false;
  std::vector<PendingDestroy> delayedDestroys;
  uint64_t objectsVersion = 1;  // raised when an object is made or goes
  // The objects given an overlay part, found again when the objects change
  // (an object gets its overlay when it is made); creation order.
  std::vector<GameObject*> overlays;
  uint64_t overlaysVersion = 0;          // objectsVersion they were found at
  std::vector<ObjectRef> soundsPlaying;  // every object whose sound may be playing

  // scenes
  std::map<std::string, std::function<void()>> scenes;
  std::string sceneName;
  std::string requestedScene;
  std::vector<ObjectRef> keptRoots;

  // time
  // The clocks add whole nanoseconds, so fifty 0.02 s frames make exactly
  // 1 s; Time() and UnscaledTime() work the seconds out from them.
  int64_t timeNanos = 0, unscaledNanos = 0;
  double sceneLoadTime = 0;
  float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
  bool suspended = false;               // game time stands while an ad covers the app
  std::function<void()> suspendedBack;  // the ad's answer to Escape
  int targetFrameRate = 60;
  uint64_t frame = 0;
  int64_t wallClockBase = 0;  // wall clock at unscaled time wallClockSetAt
  double wallClockSetAt = 0;
  bool systemWallClock = false;

  // input
  std::vector<InputEvent> inputQueue;
  InputState input;
  int screenWidth = 1280, screenHeight = 720;

  // routines and tweens
  std::vector<RoutineEntry> routines;
  RoutineId nextRoutineId = 1;
  RoutineId runningRoutine = 0;
  std::vector<TweenEntry> tweens;
  TweenId nextTweenId = 1;

  // services of the host
  Random random;
  MemoryPrefStore fallbackPrefs;
  PrefStore* prefs = nullptr;
  double prefTroubleToldAt = -1;  // unscaled time the player was last told; -1 never
  HttpClient* web = nullptr;
  std::map<WebRequestId, std::function<void(const WebResult&)>> webWaiting;  // callbacks
  struct WebSlot {
    bool done = false;
    WebResult result;
  };
  std::map<WebRequestId, WebSlot> webResults;  // awaited by routines
  std::string osText, appVersion, packageId, serverOverride;
  int sleepTimeout = 0;
  float listenerVolume = 1;
  float soundEffectsVolume = 1;
  float musicVolume = 1;
  bool fullScreen = false;
  bool quit = false;
  std::mutex taskMutex;  // the one hand-over from other threads
  std::vector<std::function<void()>> tasks;

  // log and effects
  std::vector<std::string> logSinceTake;
  std::deque<std::string> recentLog;
  std::vector<Effect> effects;
  std::function<void(const Effect&)> effectListener;
  std::function<void(const InputEvent&)> inputListener;
  std::function<void(const std::string&, LogLevel)> logListener;

  // inspection
  std::map<std::string, std::function<void(FieldVisitor&)>> statics;
  std::map<std::string, std::function<std::string(const std::string&)>> driverCommands;
};

RuntimeState& State();

// Friend of GameObject and Component: the runtime's private access.
struct RuntimeAccess {
  static bool& Started(Component& c) { return c.started_; }
  static bool& Alive(Component& c) { return c.alive_; }
  static uint64_t& Order(Component& c) { return c.order_; }
  static ObjectRef& Owner(Component& c) { return c.object_; }
  static bool& PendingDestroy(GameObject& o) { return o.pendingDestroy_; }
  static bool& DeferCreated(GameObject& o) { return o.deferCreated_; }
  static ObjectRef& Parent(GameObject& o) { return o.parent_; }
  static std::vector<ObjectRef>& Children(GameObject& o) { return o.children_; }
  static std::vector<std::unique_ptr<Component>>& Components(GameObject& o) {
    return o.components_;
  }
};

// Routine scheduling, used by the awaiters.
RoutineId StartRoutineFor(Component* owner, Routine routine);
void StopRoutinesOf(Component* owner);
void StopRoutineOf(Component* owner, RoutineId id);
void StopRoutinesBelow(GameObject& object);
void ResumeRoutines();
void StopAllRoutinesForShutdown();
void AdvanceTweens();
// Fixes the owner of the frame's input and gives Escape to it (step 1).
void SampleInputOwner();
void AnswerBackWhileSuspended();  // after the input is sampled
// Whether the pick ray may find this object: it lies on the overlay that owns
// the input, or none does.
bool OnInputOverlay(const GameObject& object);

}  // namespace sp
