#pragma once

#include <concepts>
#include <coroutine>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/scene/RoutineWaits.h"

namespace engine {

struct RoutineState;
class Routine;

// Refers to a started routine; does not keep it alive.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  // Started and neither finished nor stopped.
  bool running() const;

 private:
  friend class RoutineScheduler;
  friend class Component;
  friend class World;
  friend class Routine;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  std::weak_ptr<RoutineState> state_;
};

// A multi-frame behaviour written as a C++20 coroutine:
//
//   Routine Blink() {
//     co_await Wait(0.5f);
//     co_await NextFrame();
//     co_await Fade();          // another routine: runs now, we go on when it ends
//   }
//   ...  StartRoutine(Blink());
//
// It does nothing until started; it then runs at once up to its first wait. A routine that
// is never started is simply dropped. An exception escaping it is logged and ends it.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What a co_await inside a routine turns into; the scheduler resumes it.
  struct Suspension {
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  // Awaiting another routine starts it as a child with the same owner.
  struct ChildAwaiter {
    RoutineState* parent;
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    Suspension await_transform(Wait w);
    Suspension await_transform(WaitRealtime w);
    Suspension await_transform(NextFrame);
    Suspension await_transform(EndOfFrame);
    Suspension await_transform(WaitUntil w);
    Suspension await_transform(const RoutineHandle& h);
    ChildAwaiter await_transform(Routine&& r) { return {state, r.Release()}; }
    template <class T>
    requires(std::convertible_to<T, WaitUntil> && !std::same_as<std::remove_cvref_t<T>, WaitUntil>) Suspension
        await_transform(T&& t) {
      return await_transform(static_cast<WaitUntil>(std::forward<T>(t)));
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, nullptr); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  Handle handle_;
};

}  // namespace engine
