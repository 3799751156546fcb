#include "engine/scene/RoutineScheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Frame times are sums of float steps; this absorbs their rounding.
constexpr double kTimeSlack = 1e-5;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  StopEverything();
  Compact();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  const Routine::Handle handle = routine.Release();
  if (!handle) return {};
  return Launch(handle, owner, nullptr);
}

RoutineHandle RoutineScheduler::Launch(Routine::Handle handle, Component* owner, RoutineState* parent) {
  auto state = std::make_shared<RoutineState>();
  state->handle = handle;
  state->scheduler = this;
  state->owner = owner;
  state->parent = parent;
  handle.promise().state = state.get();
  if (owner) ++owner->routineCount_;
  routines_.push_back(state);
  Resume(*state);  // runs synchronously up to its first wait
  return RoutineHandle(state);
}

bool RoutineScheduler::StartChild(RoutineState& parent, Routine::Handle child) {
  const RoutineHandle h = Launch(child, parent.owner, &parent);
  const auto s = h.state_.lock();
  if (parent.stopped) {
    // Stopped while the child ran: both go; the parent stays suspended until released.
    if (s && !s->finished) {
      s->parent = nullptr;
      Stop(*s);
    }
    return true;
  }
  if (!s || s->finished) return false;
  parent.wait = RoutineWait::Child;
  parent.child = s.get();
  return true;
}

void RoutineScheduler::BeginWait(RoutineState& s, RoutineWait wait, double seconds) {
  const int frame = world_.time().frameCount;
  if (!(seconds > 0.0)) seconds = 0.0;  // a negative or NaN wait lasts one frame, like Wait(0)
  s.wait = wait;
  s.resumeFrame = frame + 1;
  if (wait == RoutineWait::EndOfFrame && world_.inFrame() && !inEndOfFrame_) s.resumeFrame = frame;
  if (wait == RoutineWait::Scaled) s.until = world_.time().time + seconds;
  if (wait == RoutineWait::Realtime) s.until = world_.RealtimeSinceStartup() + seconds;
}

bool RoutineScheduler::BeginWaitUntil(RoutineState& s, std::function<bool()> pred) {
  if (!pred || pred()) return true;
  s.wait = RoutineWait::Until;
  s.resumeFrame = world_.time().frameCount + 1;
  s.pred = std::move(pred);
  return false;
}

bool RoutineScheduler::Ready(RoutineState& s, bool endOfFrame) {
  if (world_.time().frameCount < s.resumeFrame) return false;
  switch (s.wait) {
    case RoutineWait::Scaled:
      return !endOfFrame && world_.time().time >= s.until - kTimeSlack;
    case RoutineWait::Realtime:
      return !endOfFrame && world_.RealtimeSinceStartup() >= s.until - kTimeSlack;
    case RoutineWait::NextFrame:
      return !endOfFrame;
    case RoutineWait::EndOfFrame:
      return endOfFrame;
    case RoutineWait::Until:
      return !endOfFrame && s.pred && ConditionHolds(s);
    case RoutineWait::None:
    case RoutineWait::Child:
      break;
  }
  return false;
}

bool RoutineScheduler::ConditionHolds(RoutineState& s) {
  // The condition may stop its own routine, which drops the stored one: it runs from here so
  // that what it captured outlives the call.
  std::function<bool()> check = std::move(s.pred);
  const bool holds = check();
  if (!holds && !s.finished) s.pred = std::move(check);
  return holds;
}

void RoutineScheduler::Resume(RoutineState& s) {
  s.wait = RoutineWait::None;
  s.pred = nullptr;
  s.running = true;
  {
    World::Scope scope(world_);
    World::Dispatch dispatch(world_);
    s.handle.resume();
  }
  s.running = false;
  if (s.stopped || s.handle.done()) Finish(s);
}

void RoutineScheduler::Finish(RoutineState& s) {
  if (s.finished) return;
  s.finished = true;
  s.pred = nullptr;
  if (s.child) {
    RoutineState* child = std::exchange(s.child, nullptr);
    child->parent = nullptr;
    Stop(*child);
  }
  if (s.owner) --s.owner->routineCount_;
  const Routine::Handle h = std::exchange(s.handle, nullptr);
  if (h) h.destroy();
  RoutineState* parent = std::exchange(s.parent, nullptr);
  if (!parent || parent->child != &s) return;
  parent->child = nullptr;
  if (parent->finished || parent->stopped) return;
  if (s.stopped) {
    // The awaited routine was stopped from outside: the parent goes on next frame.
    parent->wait = RoutineWait::NextFrame;
    parent->resumeFrame = world_.time().frameCount + 1;
  } else {
    Resume(*parent);
  }
}

void RoutineScheduler::Stop(RoutineState& s) {
  if (s.finished || s.stopped) return;
  s.stopped = true;
  if (!s.running) Finish(s);  // a running one is finished when it next suspends
}

void RoutineScheduler::StopAll(Component& owner) {
  if (owner.routineCount_ == 0) return;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    RoutineState* s = routines_[i].get();
    if (s->owner == &owner) Stop(*s);
  }
}

void RoutineScheduler::StopEverything() {
  for (std::size_t i = 0; i < routines_.size(); ++i) Stop(*routines_[i]);
}

void RoutineScheduler::Tick(bool endOfFrame) {
  ticking_ = true;
  inEndOfFrame_ = endOfFrame;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    RoutineState* s = routines_[i].get();
    if (s->finished || s->running || !Ready(*s, endOfFrame)) continue;
    if (!s->finished && !s->stopped) Resume(*s);  // the check itself may have stopped it
  }
  inEndOfFrame_ = false;
  ticking_ = false;
  Compact();
}

void RoutineScheduler::Compact() {
  routines_.erase(
      std::remove_if(routines_.begin(), routines_.end(), [](const auto& s) { return s->finished; }),
      routines_.end());
}

std::size_t RoutineScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->finished; }));
}

}  // namespace engine
