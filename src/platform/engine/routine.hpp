// Routines: C++20 coroutines that run across frames, waiting for time, a frame or an operation.
//
//   Routine ShowText() {
//     co_await seconds(0.6f);          // scaled time: stands still while the time scale is 0
//     co_await realSeconds(1.0f);      // unscaled time: runs while the game is frozen
//     co_await nextFrame();
//     co_await someLoad;               // std::shared_ptr<T>, T derived from AsyncOperation
//   }
#pragma once

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/async_operation.hpp"
#include "platform/engine/coroutine_compat.hpp"

namespace lh {

/// What a suspended routine waits for; the scheduler turns durations into deadlines.
struct RoutineWait {
  enum class Kind { None, ScaledSeconds, RealSeconds, NextFrame, Operation };
  Kind kind = Kind::None;
  double seconds = 0.0;
  std::shared_ptr<const AsyncOperation> operation;
};

struct WaitSeconds {
  double seconds;
  bool scaled;
};
struct WaitNextFrame {};

/// Wait in scaled seconds (game time).
inline WaitSeconds seconds(double s) { return {s, true}; }
/// Wait in real seconds (unaffected by the time scale).
inline WaitSeconds realSeconds(double s) { return {s, false}; }
inline WaitNextFrame nextFrame() { return {}; }

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Suspend {
      bool await_ready() const noexcept { return false; }
      void await_suspend(co::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Suspend await_transform(WaitSeconds w) {
      wait = {w.scaled ? RoutineWait::Kind::ScaledSeconds : RoutineWait::Kind::RealSeconds, w.seconds,
              nullptr};
      return {};
    }
    Suspend await_transform(WaitNextFrame) {
      wait = {RoutineWait::Kind::NextFrame, 0.0, nullptr};
      return {};
    }
    template <class T>
    requires std::is_base_of_v<AsyncOperation, T> Suspend await_transform(const std::shared_ptr<T>& op) {
      wait = {RoutineWait::Kind::Operation, 0.0, op};
      return {};
    }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  /// Runs the body up to its next wait. Rethrows what the step threw; the routine is then done.
  void resume();
  const RoutineWait& wait() const { return handle_.promise().wait; }

 private:
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace lh
