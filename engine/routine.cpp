// Routine scheduling: start, waits, resume in start order, stop with the owner.
#include "engine/routine.h"

#include <cstdio>
#include <exception>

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
      return s.time + 1e-9 >= w.until;
    case RoutineWait::Kind::UnscaledSeconds:
      return s.unscaledTime + 1e-9 >= w.until;
    case RoutineWait::Kind::Frame:
      return s.frame > w.frame;
    case RoutineWait::Kind::Condition:
      return w.condition();
    case RoutineWait::Kind::Web:
      return !s.webWaiting.contains(w.web);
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
  h.promise().wait = {.kind = RoutineWait::Kind::GameSeconds, .until = State().time + seconds};
}

void WaitUnscaledSeconds::await_suspend(Routine::Handle h) const {
  h.promise().wait = {.kind = RoutineWait::Kind::UnscaledSeconds,
                      .until = State().unscaledTime + seconds};
}

void NextFrame::await_suspend(Routine::Handle h) const {
  h.promise().wait = {.kind = RoutineWait::Kind::Frame, .frame = State().frame};
}

void WaitUntil::await_suspend(Routine::Handle h) {
  h.promise().wait = {.kind = RoutineWait::Kind::Condition, .condition = std::move(condition)};
}

bool WaitWeb::await_suspend(Routine::Handle h) {
  handle = h;
  auto* promise = &h.promise();
  auto& s = State();
  if (!s.web) {
    promise->webResult = {.error = "no network in this run"};
    return false;
  }
  const WebRequestId id = s.web->Send(request);
  // The result is stored before the wait is seen as over (step 1, then step 4).
  // The routine may be stopped meanwhile, so the callback finds it by id.
  const RoutineId routine = s.runningRoutine;
  s.webWaiting[id] = [routine](const WebResult& result) {
    RoutineEntry* e = FindEntry(routine);
    if (e && e->handle && e->state == RoutineState::Waiting) e->handle.promise().webResult = result;
  };
  promise->wait = {.kind = RoutineWait::Kind::Web, .web = id};
  return true;
}

WebResult WaitWeb::await_resume() const {
  return handle.promise().webResult;
}

}  // namespace sp
