// Routine scheduling: start, waits, resume in start order, stop with the owner.
#include "engine/routine.h"

#include <cstdio>
#include <exception>
#include <new>

#include "engine/game_object.h"
#include "engine/runtime_state.h"

namespace sp {

void Routine::promise_type::unhandled_exception() {
  std::fputs("a routine threw; routines must not throw\n", stderr);
  std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

// Routine frames, by size in steps of 64 bytes up to 4 KiB; larger ones go
// to the heap. Routines live on the main loop only. Sanitizer builds skip the
// pool so that a frame used after its end is still caught.
namespace {
constexpr std::size_t kFrameStep = 64, kPooledSizes = 64;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#elif defined(__has_feature)
constexpr bool kPoolFrames = !__has_feature(address_sanitizer);
#else
constexpr bool kPoolFrames = true;
#endif

struct FreeFrame {
  FreeFrame* next;
};
FreeFrame* g_freeFrames[kPooledSizes] = {};

std::size_t SizeClass(std::size_t size) {
  return (size + kFrameStep - 1) / kFrameStep - 1;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = SizeClass(size);
  if (!kPoolFrames || c >= kPooledSizes) return ::operator new(size);
  if (FreeFrame* frame = g_freeFrames[c]) {
    g_freeFrames[c] = frame->next;
    return frame;
  }
  return ::operator new((c + 1) * kFrameStep);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = SizeClass(size);
  if (!kPoolFrames || c >= kPooledSizes) return ::operator delete(frame);
  g_freeFrames[c] = new (frame) FreeFrame{g_freeFrames[c]};
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

namespace {

RoutineEntry* FindEntry(RoutineId id) {
  for (auto& r : State().routines)
    if (r.id == id) return &r;
  return nullptr;
}

// Runs the routine until its next wait or its end.
void ResumeEntry(size_t index) {
  auto& s = State();
  const RoutineId id = s.routines[index].id;
  Routine::Handle h = s.routines[index].handle;
  const RoutineId outer = s.runningRoutine;
  s.runningRoutine = id;
  s.routines[index].state = RoutineState::Running;
  h.promise().wait = {};
  h.resume();
  s.runningRoutine = outer;
  RoutineEntry* e = FindEntry(id);  // the list may have grown meanwhile
  if (e->state == RoutineState::Stopped || h.done()) {
    if (e->state != RoutineState::Stopped) e->state = RoutineState::Finished;
    h.destroy();
    e->handle = {};
  } else {
    e->state = RoutineState::Waiting;
  }
}

bool WaitIsOver(const RoutineWait& w) {
  auto& s = State();
  switch (w.kind) {
    case RoutineWait::Kind::None:
      return true;
    case RoutineWait::Kind::GameSeconds:
      return Time() + 1e-9 >= w.until;
    case RoutineWait::Kind::UnscaledSeconds:
      return UnscaledTime() + 1e-9 >= w.until;
    case RoutineWait::Kind::Frame:
      return s.frame > w.frame;
    case RoutineWait::Kind::Condition:
      return w.condition();
    case RoutineWait::Kind::Web: {
      auto it = s.webResults.find(w.web);
      return it == s.webResults.end() || it->second.done;
    }
    case RoutineWait::Kind::Routine: {
      const RoutineState st = RoutineStateOf(w.routine);
      return st == RoutineState::Finished || st == RoutineState::Stopped;
    }
  }
  return true;
}

void StopEntry(RoutineEntry& e) {
  if (e.state == RoutineState::Finished || e.state == RoutineState::Stopped) return;
  const bool running = e.state == RoutineState::Running;
  e.state = RoutineState::Stopped;
  if (e.handle && e.handle.promise().wait.kind == RoutineWait::Kind::Web)
    State().webResults.erase(e.handle.promise().wait.web);  // a late result is dropped
  if (!running && e.handle) {  // a running frame is destroyed when it yields
    e.handle.destroy();
    e.handle = {};
  }
}

}  // namespace

RoutineId StartRoutineFor(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h || !owner || !owner->self()) {
    if (h) h.destroy();
    return 0;
  }
  auto& s = State();
  h.promise().owner = owner;
  const RoutineId id = s.nextRoutineId++;
  s.routines.push_back({id, h, owner, owner->self(), RoutineState::Waiting});
  ResumeEntry(s.routines.size() - 1);
  return id;
}

RoutineState RoutineStateOf(RoutineId id) {
  RoutineEntry* e = FindEntry(id);
  return e ? e->state : RoutineState::Finished;  // long gone means it ended
}

void StopRoutinesOf(Component* owner) {
  for (auto& r : State().routines)
    if (r.owner == owner) StopEntry(r);
}

void StopRoutineOf(Component* owner, RoutineId id) {
  for (auto& r : State().routines)
    if (r.id == id && r.owner == owner) StopEntry(r);
}

void StopRoutinesBelow(GameObject& object) {
  for (auto& c : RuntimeAccess::Components(object)) StopRoutinesOf(c.get());
  for (ObjectRef child : object.children())
    if (GameObject* o = child.get()) StopRoutinesBelow(*o);
}

void StopAllRoutinesForShutdown() {
  for (auto& r : State().routines) {
    if (r.handle) r.handle.destroy();
    r.handle = {};
  }
  State().routines.clear();
}

void ResumeRoutines() {
  auto& s = State();
  const size_t count = s.routines.size();  // routines started now wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& e = s.routines[i];
    if (e.state != RoutineState::Waiting || !e.handle) continue;
    if (!WaitIsOver(e.handle.promise().wait)) continue;
    ResumeEntry(i);
  }
  // Ended routines leave the list; their state reads as Finished from then on,
  // so a routine stopped long ago is reported as ended, which is all callers ask.
  std::erase_if(s.routines, [](const RoutineEntry& e) {
    return e.state == RoutineState::Finished || e.state == RoutineState::Stopped;
  });
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  const RoutineId id = StartRoutineFor(parent.promise().owner, std::move(child));
  const RoutineState st = RoutineStateOf(id);
  if (id == 0 || st == RoutineState::Finished || st == RoutineState::Stopped) return false;
  parent.promise().wait = {.kind = RoutineWait::Kind::Routine, .routine = id};
  return true;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  h.promise().wait = {.kind = RoutineWait::Kind::GameSeconds, .until = Time() + seconds};
}

void WaitUnscaledSeconds::await_suspend(Routine::Handle h) const {
  h.promise().wait = {.kind = RoutineWait::Kind::UnscaledSeconds,
                      .until = UnscaledTime() + seconds};
}

void NextFrame::await_suspend(Routine::Handle h) const {
  h.promise().wait = {.kind = RoutineWait::Kind::Frame, .frame = State().frame};
}

WaitWeb::WaitWeb(const WebRequest& request) {
  auto& s = State();
  if (!s.web) return;
  id_ = s.web->Send(request);
  s.webResults[id_];  // pending until step 1 of a later frame stores the result
}

void WaitWeb::await_suspend(Routine::Handle h) {
  h.promise().wait = {.kind = RoutineWait::Kind::Web, .web = id_};
}

WebResult WaitWeb::await_resume() const {
  auto& results = State().webResults;
  auto it = results.find(id_);
  if (it == results.end()) return {.error = "no network in this run"};
  WebResult result = std::move(it->second.result);
  results.erase(it);
  return result;
}

}  // namespace sp
