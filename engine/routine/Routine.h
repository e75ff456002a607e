#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

class Scheduler;

/// Names a started routine; tests false when it was never started. Stays valid to pass around
/// after the routine ended (`IsRunning` then answers false).
struct RoutineHandle {
  std::int32_t slot = -1;
  std::uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : std::uint8_t {
  None,
  NextFrame,   // the next frame's routine pass
  Scaled,      // scaled time reached
  Realtime,    // real time reached, whatever the time scale
  Fixed,       // after the next physics step
  EndOfFrame,  // the end-of-frame pass
  Until,       // a predicate, checked once a frame
  Child,       // a child routine ends (woken by the scheduler, not polled)
};

/// A resumable routine: a coroutine that waits with `co_await Wait(1.2f)`, `co_await NextFrame()`
/// and the like. It does nothing until a behaviour starts it (StartRoutine) or another routine
/// awaits it, which runs it as a child on the same runner.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    /// What the routine asked to wait for when it last suspended. An awaiter only writes it down;
    /// the scheduler, which resumed the routine, files the wait once the resume returns, so a
    /// suspension costs a store instead of calls into the scheduler. None after a suspension on
    /// an awaiter that is not ours: the routine then waits until it is stopped.
    WaitKind request = WaitKind::None;
    /// Set when the routine is stopped while it runs: it ends at its next suspension. Beside
    /// `request`, so the scheduler reads both from the line the resume just wrote.
    bool stopRequested = false;
    union {
      double seconds;                          // Scaled, Realtime
      const std::function<bool()>* predicate;  // Until: owned by its awaiter in this frame
      Routine* child;                          // Child: owned by its awaiter in this frame
    } requested{0.0};
    std::exception_ptr error;

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  /// `co_await SomeRoutine()` inside a routine: runs it as a child and resumes when it ends.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.valid(); }
  void await_suspend(Handle parent) noexcept {
    parent.promise().request = WaitKind::Child;
    parent.promise().requested.child = &child;
  }
  void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && {
  return ChildAwaiter{std::move(*this)};
}

namespace detail {
template <WaitKind kKind>
struct SimpleAwaiter {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().request = kKind;
    h.promise().requested.seconds = seconds;
  }
  void await_resume() const noexcept {}
};

/// The common wait, kept to the one store it needs.
struct NextFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().request = WaitKind::NextFrame;
  }
  void await_resume() const noexcept {}
};

inline void RequestUntil(Routine::Handle h, const std::function<bool()>* predicate) noexcept {
  h.promise().request = WaitKind::Until;
  h.promise().requested.predicate = predicate;
}
}  // namespace detail

/// Waits `seconds` of scaled time (stops while the time scale is 0). Never resumes in the frame
/// it was awaited in, even for 0.
inline detail::SimpleAwaiter<WaitKind::Scaled> Wait(float seconds) { return {seconds}; }
/// Waits `seconds` of real time; popups that pause the game use this.
inline detail::SimpleAwaiter<WaitKind::Realtime> WaitRealtime(float seconds) { return {seconds}; }
inline detail::NextFrameAwaiter NextFrame() { return {}; }
/// Resumes right after the next physics step.
inline detail::SimpleAwaiter<WaitKind::Fixed> WaitFixed() { return {}; }
/// Resumes in this frame's end-of-frame pass (the next one when awaited inside it).
inline detail::SimpleAwaiter<WaitKind::EndOfFrame> WaitEndOfFrame() { return {}; }

/// Waits for anything that can be asked "done yet?" once a frame, and yields its result: the
/// shape every outside event (a download, a scene load) is awaited in.
template <class Result = void>
struct Poll {
  std::function<bool()> done;
  std::function<Result()> result;

  bool await_ready() const { return done(); }
  void await_suspend(Routine::Handle h) const noexcept { detail::RequestUntil(h, &done); }
  Result await_resume() const {
    if constexpr (!std::is_void_v<Result>) return result();
  }
};
template <>
struct Poll<void> {
  std::function<bool()> done;
  bool await_ready() const { return done(); }
  void await_suspend(Routine::Handle h) const noexcept { detail::RequestUntil(h, &done); }
  void await_resume() const noexcept {}
};

/// Goes on at once when `predicate` already holds, else in the first routine pass where it does.
inline Poll<void> WaitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }
inline Poll<void> WaitWhile(std::function<bool()> predicate) {
  return {[p = std::move(predicate)] { return !p(); }};
}

/// `co_await WaitFor(handle)`: waits until a routine started elsewhere has ended.
Poll<void> WaitFor(Scheduler& scheduler, RoutineHandle handle);

}  // namespace engine
