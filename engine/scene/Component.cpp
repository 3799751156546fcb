/*
 * Gives components access to their object and world, and lets them run timed work. Most calls are
 * passed on: to the game object, to ComponentLifecycle for enabling, and to the world's scheduler
 * for routines, which are started with this component as owner so that they can be stopped
 * together.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentLifecycle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/World.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

World& Component::world() const { return gameObject_->world(); }

const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) { ComponentLifecycle::SetEnabled(*this, enabled); }

namespace {
// The function is taken by value so that the coroutine holds its own copy across the wait.
Routine DelayedCall(std::function<void()> fn, float delay) {
  co_await Wait(delay);
  if (fn) fn();
}
}  // namespace

RoutineHandle Component::StartRoutine(Routine routine) {
  // A refused start returns an empty handle, so Invoke on an inactive object never runs its
  // function.
  if (!gameObject_->activeInHierarchy() || !enabled_ || IsDestroyRequested()) {
    Log::Warning("a routine cannot start on '" + name() + "': it is inactive, disabled or destroyed");
    return {};
  }
  return world().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
  const auto state = handle.state_.lock();
  // The handle does not keep a routine alive, so the lock may give null. Another component's
  // routine is left alone.
  if (state && state->owner == this) world().routines().Stop(*state);
}

void Component::StopAllRoutines() { world().routines().StopAll(*this); }

RoutineHandle Component::Invoke(std::function<void()> fn, float delay) {
  return StartRoutine(DelayedCall(std::move(fn), delay));
}

// Returns null for a kind without a cloner, so callers must check.
std::unique_ptr<Component> Component::Clone() const { return kind_.cloner ? kind_.cloner(*this) : nullptr; }

}  // namespace engine
