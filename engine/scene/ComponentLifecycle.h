#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentKind.h"
#include "engine/scene/Ref.h"
#include "engine/scene/UpdateList.h"

namespace engine {

class GameObject;
class RoutineScheduler;
class Transform;

// Moves the components of one world through their life; the world and its objects call
// it, and nothing else writes a component's state, enabled flag or kind.
//
// States (ComponentState.h) and the legal moves, with the callback each one runs:
//   (new)      -> Created    Attach: put on an object; no callback
//   Created    -> Awake      Awake, when its object is first active (at once if it is)
//   Awake      -> Live       OnEnable, once it is enabled and its object active
//   Stopped    -> Running    OnEnable, the same for a component that started before
//   Live       -> Running    Start, at the start step of the next frame (World.h, step 3)
//   Live       -> Awake      OnDisable: disabled, its object switched off or destroyed
//   Running    -> Stopped    OnDisable, the same; it leaves the per-frame lists
//   Awake, Live, Running, Stopped -> (gone)   OnDestroy, after OnDisable when it was live
//   Created    -> (gone)     no callback: what never woke is not told it is destroyed
// A Transform is Awake from birth and moves only between Awake and Live, with no callbacks.
// Any callback may move this or another component again (even switch an object off in
// Awake), so every step re-reads the state after a callback instead of assuming it.
// A component's routines stop whenever it is switched off, live or not (Awake may start
// some before it is live).
class ComponentLifecycle {
 public:
  explicit ComponentLifecycle(RoutineScheduler& routines);
  ComponentLifecycle(const ComponentLifecycle&) = delete;
  ComponentLifecycle& operator=(const ComponentLifecycle&) = delete;

  // ---- putting components on objects (no callbacks)
  static void Attach(Component& c, GameObject& owner, const ComponentKind& kind);
  static void AttachTransform(Transform& transform, GameObject& owner);
  static const ComponentKind& KindOf(const Component& c);

  // ---- moves
  // Its object became active, or it was added to an active object: Awake if it never
  // woke, then OnEnable if it is enabled and the object is still active.
  void Activate(Component& c);
  // Its object went inactive (or is going): OnDisable if it was live.
  void Deactivate(Component& c);
  // The component's own switch: acts at once on an awake component of an active object.
  static void SetEnabled(Component& c, bool enabled);
  // Destruction: Deactivate, then OnDestroy if it ever woke.
  void TearDown(Component& c);

  // ---- the frame (World::Step)
  // Start of every Live component, also of ones enabled by another Start.
  void RunStarts();
  // Inline: the hottest loops of a frame, over every updating component, stay in World::Step.
  void RunUpdates() {
    updates_.Run([](Component& c) { c.Update(); });
  }
  void RunLateUpdates() {
    lateUpdates_.Run([](Component& c) { c.LateUpdate(); });
  }

 private:
  void Enable(Component& c);
  void JoinFrameLists(Component& c);

  RoutineScheduler& routines_;
  UpdateList updates_;
  UpdateList lateUpdates_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Component>> startBatch_;
};

}  // namespace engine
