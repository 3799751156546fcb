#include "engine/scene/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/RoutineScheduler.h"

namespace engine {

bool RoutineHandle::running() const {
  const auto s = state_.lock();
  return s && !s->finished && !s->stopped;
}

bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  return parent->scheduler->StartChild(*parent, child);
}

void Routine::promise_type::unhandled_exception() noexcept {
  // Nothing may escape into the frame loop: log it and let the routine end here.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("a routine ended with an exception: ") + e.what());
  } catch (...) {
    Log::Error("a routine ended with an unknown exception");
  }
}

Routine::Suspension Routine::promise_type::await_transform(Wait w) {
  state->scheduler->BeginWait(*state, RoutineWait::Scaled, w.seconds);
  return {};
}

Routine::Suspension Routine::promise_type::await_transform(WaitRealtime w) {
  state->scheduler->BeginWait(*state, RoutineWait::Realtime, w.seconds);
  return {};
}

Routine::Suspension Routine::promise_type::await_transform(NextFrame) {
  state->scheduler->BeginWait(*state, RoutineWait::NextFrame, 0.0);
  return {};
}

Routine::Suspension Routine::promise_type::await_transform(EndOfFrame) {
  state->scheduler->BeginWait(*state, RoutineWait::EndOfFrame, 0.0);
  return {};
}

Routine::Suspension Routine::promise_type::await_transform(WaitUntil w) {
  return {state->scheduler->BeginWaitUntil(*state, std::move(w.pred))};
}

Routine::Suspension Routine::promise_type::await_transform(const RoutineHandle& h) {
  if (!h.running()) return {true};
  return await_transform(WaitUntil(
      [](const std::weak_ptr<RoutineState>& target) {
        const auto s = target.lock();
        return !s || s->finished;
      },
      h.state_));
}

}  // namespace engine
