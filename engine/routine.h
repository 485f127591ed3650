// Timed routines: C++20 coroutines owned by a component. Starting one runs its
// body at once up to its first wait; the runtime resumes it when the wait is
// over and stops it when its object is destroyed or deactivated.
//
// g++ 12 destroys temporaries with destructors twice when they stand in a
// co_await expression, so every wait here is trivially destructible and takes
// nothing that has a destructor: build a request or a text in a named local
// first, and capture by reference in a condition.
#pragma once

#include <coroutine>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/types.h"
#include "platform/web/http_client.h"

namespace sp {

class Component;

enum class RoutineState {
  Running,   // its body is executing right now
  Waiting,   // suspended at a wait
  Finished,  // ran to its end
  Stopped,   // stopped before its end (by call, destroy or deactivate)
};

struct RoutineWait {
  enum class Kind { None, GameSeconds, UnscaledSeconds, Frame, Condition, Web, Routine };
  Kind kind = Kind::None;
  double until = 0;    // clock value at which a timed wait is over
  uint64_t frame = 0;  // frame after which a frame wait is over
  std::function<bool()> condition;
  WebRequestId web = 0;
  RoutineId routine = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    WebResult webResult;
    Component* owner = nullptr;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from a pool, so a routine started every frame allocates
    // nothing once the pool holds a frame of its size.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() { return std::exchange(handle_, {}); }  // the runtime takes the frame

  // Awaiting a routine starts it under the same owner and waits for its end.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  Handle handle_;
};

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
  return ChildAwaiter{std::move(*this)};
}

// Waits: `co_await WaitSeconds(1.5f);` and so on.
struct WaitSeconds {  // game time, stopped by time scale 0
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitUnscaledSeconds {  // unscaled time, runs while paused
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {  // resumes in the next frame's routine phase
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Checked once a frame, in the routine phase: `co_await WaitUntil{[&] { return done; }};`
template <class Condition>
struct WaitUntil {
  static_assert(std::is_trivially_destructible_v<Condition>,
                "capture by reference or pointer in a WaitUntil condition");
  Condition condition;
  bool await_ready() { return condition(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = {.kind = RoutineWait::Kind::Condition, .condition = condition};
  }
  void await_resume() const noexcept {}
};
template <class Condition>
WaitUntil(Condition) -> WaitUntil<Condition>;

// Sends the request and resumes with its result: `co_await WaitWeb(request);`
// with `request` a named local.
class WaitWeb {
 public:
  explicit WaitWeb(const WebRequest& request);
  WaitWeb(WebRequest&&) = delete;  // see the note at the top
  bool await_ready() const noexcept { return id_ == 0; }
  void await_suspend(Routine::Handle h);
  WebResult await_resume() const;

 private:
  WebRequestId id_ = 0;  // 0: no network, the result is the error
};

}  // namespace sp
