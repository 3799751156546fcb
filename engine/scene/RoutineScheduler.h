#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Routine.h"

namespace engine {

class Component;
class World;

enum class RoutineWait { None, Scaled, Realtime, NextFrame, EndOfFrame, Until, Child };

// Bookkeeping of one started routine (internal to the scheduler and the awaitables).
struct RoutineState {
  Routine::Handle handle;
  class RoutineScheduler* scheduler = nullptr;
  Component* owner = nullptr;  // null for a routine of the world itself
  RoutineState* parent = nullptr;
  RoutineState* child = nullptr;
  RoutineWait wait = RoutineWait::None;
  int resumeFrame = 0;  // earliest frame it may resume in
  double until = 0.0;   // for timed waits, on the scaled or the real clock
  std::function<bool()> pred;
  bool running = false;  // its code is executing now
  bool finished = false;
  bool stopped = false;
};

// Runs the routines of one world in start order. Owned by the World, which calls Tick at
// the routine step and at the end of each frame.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : world_(world) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Routine routine, Component* owner);
  // Starts `child` for `parent`; false when it already finished (the parent goes on).
  bool StartChild(RoutineState& parent, Routine::Handle child);
  void Stop(RoutineState& state);
  void StopAll(Component& owner);
  void StopEverything();
  void Tick(bool endOfFrame);
  std::size_t runningCount() const;

  // For the awaitables: record what `state` now waits for.
  void BeginWait(RoutineState& state, RoutineWait wait, double seconds);
  bool BeginWaitUntil(RoutineState& state, std::function<bool()> pred);

 private:
  RoutineHandle Launch(Routine::Handle handle, Component* owner, RoutineState* parent);
  bool Ready(RoutineState& s, bool endOfFrame);
  bool ConditionHolds(RoutineState& s);
  void Resume(RoutineState& s);
  void Finish(RoutineState& s);
  void Compact();

  World& world_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  bool inEndOfFrame_ = false;
  bool ticking_ = false;
};

}  // namespace engine
