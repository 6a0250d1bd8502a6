#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace fr {

/// What a suspended routine waits for. Every wait resumes at the earliest on the next frame.
enum class WaitKind { None, Seconds, SecondsUnscaled, Until, NextFrame, NextFixedStep, Child };

/// A timed routine: a C++20 coroutine the engine resumes between frames.
///   Routine Blink() { for (;;) { Toggle(); co_await Seconds(0.5f); } }
/// Started with Component::StartCoroutine; belongs to that component and ends when its object
/// is switched off or destroyed. A routine may `co_await` another Routine, which runs to its end
/// first (the inner one shares the outer one's owner).
class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    float until = 0;                            // due time for Seconds / SecondsUnscaled
    std::function<bool()> predicate;            // for Until
    std::coroutine_handle<promise_type> child;  // for Child
    int suspendedFrame = 0;
    int64_t suspendedStep = 0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Hands the coroutine frame to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(Handle parent) noexcept {
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = std::exchange(handle_, {});
  }
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

/// Identifies a started routine, for StopCoroutine. 0 is never a routine.
using RoutineId = uint64_t;

namespace detail {
void SuspendFor(Routine::Handle h, WaitKind kind, float seconds);
}

/// Waits `seconds` of scaled game time (held at time scale 0).
struct Seconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { detail::SuspendFor(h, WaitKind::Seconds, seconds); }
  void await_resume() const noexcept {}
};

/// Waits `seconds` of real time, whatever the time scale.
struct SecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { detail::SuspendFor(h, WaitKind::SecondsUnscaled, seconds); }
  void await_resume() const noexcept {}
};

/// Waits until `predicate` returns true; checked once per frame from the next frame on.
struct Until {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().predicate = std::move(predicate);
    detail::SuspendFor(h, WaitKind::Until, 0);
  }
  void await_resume() const noexcept {}
};

/// Resumes in the next frame's routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { detail::SuspendFor(h, WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};

/// Resumes after the FixedUpdates of the next physics step.
struct NextFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { detail::SuspendFor(h, WaitKind::NextFixedStep, 0); }
  void await_resume() const noexcept {}
};

}  // namespace fr
