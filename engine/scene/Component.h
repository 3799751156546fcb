#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/ComponentKind.h"
#include "engine/scene/ComponentState.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class CloneMap;
class GameObject;
class Transform;
class World;

// A piece of behaviour on a game object. Override the lifecycle methods you need
// (ComponentLifecycle.h has the states and every legal move between them):
//   Awake        once, when the object is first active (at once if it already is)
//   OnEnable     each time the component becomes active and enabled
//   Start        once, before the first Update (at the start of the next frame's updates)
//   Update / LateUpdate   every frame while active and enabled (see World.h for the order)
//   OnDisable    when it stops being active and enabled (also before OnDestroy)
//   OnDestroy    when destroyed, if it was ever awake
// Routines started here stop when the component is disabled, its object deactivated or
// destroyed. A component is copied by Instantiate through Clone(); by default Clone() uses the copy
// constructor of the most derived type when it has one (else the component is not copied).
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and its OnEnable has run.
  bool isActiveAndEnabled() const { return IsLive(state_); }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Runs the routine at once up to its first wait. Refused (logged, handle not running)
  // unless the object is active and the component enabled.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();
  // Calls fn after `delay` seconds of scaled time (next frame for 0); a routine, so it is
  // cancelled like one.
  RoutineHandle Invoke(std::function<void()> fn, float delay);

  virtual std::unique_ptr<Component> Clone() const;
  // After Instantiate copied a whole tree (before any copy wakes): point handles that
  // referred into the original tree at the matching copies (map.Remap(ref)).
  virtual void RemapReferences(const CloneMap& /*map*/) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  using CloneFn = ComponentKind::CloneFn;

 protected:
  Component() = default;
  // The copy keeps the enabled flag and nothing of the original's place in the scene.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

 private:
  // The only writer of the object, kind, enabled flag and state below.
  friend class ComponentLifecycle;
  // Each keeps its own bookkeeping here: the slots in the per-frame lists, the count of
  // routines this component owns (so stopping them costs nothing when there are none).
  friend class UpdateList;
  friend class RoutineScheduler;

  GameObject* gameObject_ = nullptr;
  ComponentKind kind_;
  int updateSlot_ = -1;
  int lateUpdateSlot_ = -1;
  int routineCount_ = 0;
  bool enabled_ = true;
  ComponentState state_ = ComponentState::Created;
};

}  // namespace engine

#include "engine/scene/GameObject.h"
