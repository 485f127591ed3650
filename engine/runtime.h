// The runtime: one module state behind plain functions, in the manner of a
// small C game library. Backends (headless, window) own the loop and call
// RunFrame; game code calls the rest.
//
// Frame order (RunFrame):
//   1. input is sampled; finished web requests, main-loop tasks and focus
//      changes are delivered
//   2. components that became active get Started
//   3. Step of every active, enabled component, in creation order
//   4. routines whose wait is over resume, in the order they were started;
//      then tweens advance
//   5. LateStep of every active, enabled component
//   6. destroyed objects go; a requested scene load happens
// Lists are never changed while they are walked: objects made during a walk
// join the next frame's walk.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/game_object.h"
#include "engine/object_template.h"
#include "engine/types.h"
#include "platform/prefs/pref_store.h"
#include "platform/web/http_client.h"

namespace sp {

// ============================================================================
// Set-up
// ============================================================================
struct RuntimeDesc {
  int screenWidth = 1280;
  int screenHeight = 720;
  uint64_t seed = 1;
  PrefStore* prefs = nullptr;     // not owned; a memory store when null
  HttpClient* web = nullptr;      // not owned; requests fail at once when null
  bool deterministicWeb = false;  // finish every request before the next frame
  std::string osText = "Android OS 10 / API-29";
  std::string appVersion = "1.0";
  std::string packageId = "com.sandpiper.bistro";
  int64_t wallClock = 1798761600;  // local wall clock, seconds (2027-01-01 00:00:00)
};

void InitRuntime(const RuntimeDesc& desc);  // a fresh world; drops any earlier one
void CloseRuntime();                        // destroys every object
bool RuntimeReady();
void RunFrame(double frameSeconds);  // one frame of the given real duration

// ============================================================================
// Objects
// ============================================================================
ObjectRef CreateObject(std::string name);
// Builds a copy of the template at a world position, optionally under a parent.
ObjectRef Instantiate(const ObjectTemplate& tpl, Vec3 position, float rotation = 0,
                      ObjectRef parent = {});
ObjectRef Instantiate(const ObjectTemplate& tpl);     // at the template's own position
void Destroy(ObjectRef object);                       // goes at the end of the frame
void Destroy(ObjectRef object, double delaySeconds);  // after that much game time
ObjectRef FindByName(std::string_view name);
ObjectRef FindWithTag(std::string_view tag);
std::vector<ObjectRef> FindAllWithTag(std::string_view tag);               // creation order
void FindAllWithTag(std::string_view tag, std::vector<ObjectRef>& found);  // into a reused vector
std::vector<ObjectRef> AllObjects();                                       // creation order
template <class T>
T* FindComponent() {  // the first live component of that class, creation order
  for (ObjectRef r : AllObjects())
    if (auto* c = r->GetComponent<T>()) return c;
  return nullptr;
}

// ============================================================================
// Scenes
// ============================================================================
void RegisterScene(const std::string& name, std::function<void()> build);
bool SceneExists(const std::string& name);
void LoadScene(const std::string& name);     // at the end of this frame
void LoadSceneNow(const std::string& name);  // backends and tests: between frames
std::string ActiveSceneName();
void KeepAcrossScenes(ObjectRef root);  // the object and its children survive loads

// ============================================================================
// Routines (started from components: Component::StartRoutine)
// ============================================================================
// Waiting while suspended; Finished or Stopped once over (an id long gone
// reads as Finished).
RoutineState RoutineStateOf(RoutineId id);

// ============================================================================
// Time
// ============================================================================
double Time();                // game time since start, scaled
double UnscaledTime();        // always runs
double TimeSinceSceneLoad();  // scaled
float DeltaTime();            // scaled duration of this frame
float UnscaledDeltaTime();
float TimeScale();
void SetTimeScale(float scale);  // 0 stops game time
// A full-screen ad over the app stops game time as an app sent to the
// background does; the time scale the game set is kept for the return. While
// suspended the ad owns the input (see InputOverlay): Escape coming up runs
// `back`, which closes the ad when it may close.
void SuspendGame(bool suspended, std::function<void()> back = {});
bool GameSuspended();
int TargetFrameRate();
void SetTargetFrameRate(int fps);
uint64_t FrameCount();

// Local wall clock, seconds since 1970-01-01 00:00:00 local time. The window
// reads the system clock; headless runs set it and it advances with frames.
int64_t WallClockNow();
void SetWallClock(int64_t seconds);
void UseSystemWallClock();

// ============================================================================
// Input
// ============================================================================
enum class Key { Escape, P, R };
enum class TouchPhase { Began, Moved, Stationary, Ended };
struct Touch {
  int fingerId = 0;
  Vec2 position;  // screen pixels, origin top left
  TouchPhase phase = TouchPhase::Began;
};
// One input as a backend fed it.
struct InputEvent {
  enum class Kind { Down, Move, Up, KeyDown, KeyUp, Focus, ScreenSize } kind;
  Vec2 position;          // Down, Move: screen pixels; ScreenSize: width, height
  Key key = Key::Escape;  // KeyDown, KeyUp
  bool focused = true;    // Focus
};
// Backends feed events; they are sampled at the start of the next frame.
void FeedPointerDown(Vec2 screen);
void FeedPointerMove(Vec2 screen);
void FeedPointerUp();
void FeedKey(Key key, bool down);
void FeedFocus(bool focused);
// The screen's sides are kept within these; backends refuse sizes outside.
inline constexpr int kMinScreenSide = 16, kMaxScreenSide = 8192;  // pixels
void FeedScreenSize(int width, int height);
// Sees every input as it is fed, before it is sampled: a recorder's hook.
void SetInputListener(std::function<void(const InputEvent&)> listener);
// The pointer reads both as the mouse and as the one touch. The touch of a
// frame in which the pointer went down (or came up) is at that point, the
// mouse at the pointer's last position.
int TouchCount();
Touch GetTouch(int index);
Vec2 MousePosition();
bool MouseButtonDown();  // went down this frame
bool MouseButtonHeld();
bool MouseButtonUp();  // released this frame
// The game's keys; none while an overlay with a back control or a
// full-screen ad owns the frame's input.
bool KeyDown(Key key);
bool KeyHeld(Key key);
bool KeyUp(Key key);
bool AppFocused();

// An overlay owns the input while it shows: an object with an Overlay part,
// active in the hierarchy and not scaled to nothing; the topmost one (the ad
// canvas's layer over the game's, then the nearest the camera, then the later
// made) owns it, and a full-screen ad above them all. The pick ray finds only
// colliders on the owner (none under an ad), so presses, drags and releases
// reach it alone. The owner is fixed when a frame's input is sampled: a tap
// that closes an overlay never falls through to what lay under it. A press
// belongs to the owner it began under; its release reaches no other.
ObjectRef InputOverlay();    // the overlay owning this frame's input; empty when none
bool InputOwnedByOverlay();  // an overlay or a full-screen ad owns this frame's input
// The overlay's back control when Escape came up this frame and that control
// shows: the tap handlers take it as tapped.
ObjectRef BackControl();

// ============================================================================
// Camera and pick ray
// ============================================================================
// The main camera is the first active object tagged "MainCamera" holding a
// Camera; without one, a camera at (0, 0, -10) with orthographic size 5.
class Camera : public ComponentOf<Camera> {
 public:
  static constexpr const char* kClassName = "Camera";
  float orthographicSize = 5;  // half the view height, world units
  int layer = 0;               // the layer of objects it shows and picks
  Color background{0, 0, 0, 1};
  void Fields(FieldVisitor& v) override;
};
struct CameraView {
  Vec3 position{0, 0, -10};
  float orthographicSize = 5;
  int layer = 0;
};
CameraView MainCameraView();
CameraView CameraViewOf(ObjectRef cameraObject);
int ScreenWidth();
int ScreenHeight();
Vec3 ScreenToWorld(Vec2 screen, const CameraView& view);
Vec2 WorldToScreen(Vec3 world, const CameraView& view);
// First enabled collider of the camera's layer under the point, nearest the
// camera (smallest z); on equal z the later made, which is drawn on top. Only
// colliders on the overlay that owns the input count (see InputOverlay).
ObjectRef Raycast(Vec2 screen, const CameraView& view);
ObjectRef Raycast(Vec2 screen);  // through the main camera

// ============================================================================
// Tweens (scale and local position)
// ============================================================================
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, OutBounce, InCirc, OutSine };
struct TweenDesc {
  Vec3 target;
  double duration = 0.3;  // seconds
  double delay = 0;       // seconds before it starts moving
  Ease ease = Ease::OutQuad;
  bool unscaled = true;  // runs while the game is paused
};
TweenId TweenScale(ObjectRef object, const TweenDesc& desc);
TweenId TweenMove(ObjectRef object, const TweenDesc& desc);
void StopTweens(ObjectRef object);
bool IsTweening(ObjectRef object);
float ApplyEase(Ease ease, float t);

// ============================================================================
// Random (identical sequence in every build for a seed)
// ============================================================================
void SeedRandom(uint64_t seed);
int RandomRange(int min, int maxExclusive);  // min when the range is empty
float RandomRange(float min, float maxInclusive);
float RandomValue();  // [0, 1]

// ============================================================================
// Preferences, web, device
// ============================================================================
PrefStore& Prefs();
void SetPrefStore(PrefStore* store);  // not owned
// Starts a request; its result reaches `done` on the main loop (step 1).
void SendWebRequest(const WebRequest& request, std::function<void(const WebResult&)> done);
// Scheme and host that replace those of every server address, for this run
// ("http://127.0.0.1:8080"); empty keeps the built-in addresses.
std::string ServerOverride();
void SetServerOverride(std::string base);
std::string OsText();
void SetOsText(std::string text);
std::string AppVersion();
std::string PackageId();
int SleepTimeout();  // -1 never sleep
void SetSleepTimeout(int seconds);
float ListenerVolume();
void SetListenerVolume(float volume);
// The player's settings, which the window applies: the gains of sound
// effects and of music (0..1, 0 when switched off; the listener volume
// scales both), and full screen.
float SoundEffectsVolume();
void SetSoundEffectsVolume(float volume);
float MusicVolume();
void SetMusicVolume(float volume);
bool FullScreen();
void SetFullScreen(bool full);
void Quit();  // the loop ends after this frame
bool QuitRequested();
// Hands `task` to the main loop from any thread; it runs in step 1.
void PostToMainLoop(std::function<void()> task);

// ============================================================================
// Log and effects
// ============================================================================
enum class LogLevel { Debug, Warning };
void Log(std::string line);         // a debug line
void LogWarning(std::string line);  // something the player or a maintainer should see
// What the player must know (progress that is not saved): a warning and the
// effect {"kind":"notice","text":...}, which the window shows over the game.
void TellPlayer(std::string text);
std::vector<std::string> TakeLogLines();    // lines since the last take
std::vector<std::string> RecentLogLines();  // the last 200 lines
using EffectValue = std::variant<std::string, double, int64_t, bool>;
struct Effect {
  std::string kind;
  std::vector<std::pair<std::string, EffectValue>> fields;
};
// What leaves the app: opened addresses, toasts, SDK calls and so on.
void EmitEffect(Effect effect);
std::vector<Effect> TakeEffects();
void SetEffectListener(std::function<void(const Effect&)> listener);
void SetLogListener(std::function<void(const std::string&, LogLevel)> listener);

// ============================================================================
// Inspection: class-level state and driver extensions
// ============================================================================
void RegisterStatics(const std::string& className, std::function<void(FieldVisitor&)> visit);
void VisitStatics(
    const std::function<void(const std::string&, const std::function<void(FieldVisitor&)>&)>& each);
// A driver command owned by a lower layer, one word ("shot") or two ("sdk
// atlas": the first word and one space before the second); the handler gets
// the rest of the line and returns an error text, empty on success.
void RegisterDriverCommand(const std::string& word,
                           std::function<std::string(const std::string& args)> handler);
std::function<std::string(const std::string&)> DriverCommand(const std::string& word);

}  // namespace sp
