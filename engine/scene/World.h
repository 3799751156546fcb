#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/Clock.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentLifecycle.h"
#include "engine/scene/FramePhase.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/TimeState.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

// A scene with its clock, time, routines and per-world systems.
//
// One frame, World::Step(dt):
//   1. time advances (frameCount + 1; deltaTime = dt * timeScale; unscaled values = dt)
//   2. systems tick FramePhase::Input
//   3. Start of every component waiting for it (also ones enabled by another Start)
//   4. Update of every active, enabled, started component, in the order they were enabled
//   5. routines waiting on time, frames or conditions resume, in start order
//   6. systems tick FramePhase::Tweens
//   7. LateUpdate, in the same order as Update
//   8. systems tick FramePhase::EndOfFrame, then routines waiting for the end of the frame
//   9. objects and components passed to Destroy are destroyed (OnDisable, OnDestroy)
//  10. a scene load requested with LoadScene happens
// Work started during a step (a new component, a re-enabled one) first updates next frame.
//
// World::Current() is the world whose frame (or object creation, activation...) is running;
// outside of that it is the newest world still alive on this thread, or null.
class World {
 public:
  // With no clock the world runs on a ManualClock (tests); the game passes a RealClock.
  explicit World(std::unique_ptr<Clock> clock = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();
  // Makes `world` current for the lifetime of the scope.
  class Scope {
   public:
    explicit Scope(World& world);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    World* previous_;
  };

  // Held by the engine while it runs component callbacks outside a frame (activation,
  // enabling, application events, a routine's code): a scene load requested meanwhile
  // waits for the end of the next frame instead of pulling objects from under the caller.
  class Dispatch {
   public:
    explicit Dispatch(World& world) : world_(world) { ++world_.dispatching_; }
    ~Dispatch() { --world_.dispatching_; }
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

   private:
    World& world_;
  };

  // ---- scene
  // The new object is active and has only its Transform; under `parent` it keeps local
  // identity values (it sits at the parent's origin).
  GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
  // The same with a RectTransform, for UI elements.
  GameObject& CreateUIObject(std::string name = "GameObject", Transform* parent = nullptr);
  // Deferred to the end of the frame (step 9). Destroying an object destroys its children;
  // destroying a Transform is refused. A null target is ignored.
  void Destroy(Object* target);
  // Deep copy of `original` and its children, with every component that can be copied
  // (see Component::Clone) and the same names, tags, layers and active flags. Under a
  // parent the copy keeps the original's local values; without one, its world pose. The
  // copies wake (Awake, OnEnable) only after the whole tree is built and remapped, and only
  // if the copy ends up active; an inactive template gives an inactive copy.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  // Copies the component's object; returns the copy's matching component.
  template <class T>
  requires std::is_base_of_v<Component, T> T& Instantiate(const T& component, Transform* parent = nullptr);

  // Destroys every object not marked DontDestroyOnLoad, at the end of the current frame
  // (at once when no frame is running; from inside a callback outside a frame, at the end
  // of the next one), then calls `build` to make the new scene. A later request replaces
  // one still waiting.
  void LoadScene(std::function<void(World&)> build = {});

  // Objects in creation order (destroyed ones leave at the end of the frame).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // An active object by name, or by a path of names from a root object ("Root/Panel/Ok").
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindObjectByName(std::string_view name, bool includeInactive = false) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  // ---- frames
  // One frame of dt seconds (a manual clock moves by dt as well).
  void Step(float dt);
  // One frame whose length is measured on the clock (for a real clock).
  void Step();
  // Steps at a fixed rate until `seconds` have passed (a last partial frame counts whole).
  void RunFor(float seconds, float fps = 60.0f);
  // Steps until pred() holds (checked before each frame and after the last). False when
  // maxSeconds of frames passed without it.
  bool RunUntil(const std::function<bool()>& pred, float maxSeconds, float fps = 60.0f);
  bool inFrame() const { return inFrame_; }

  const TimeState& time() const { return time_; }
  // Negative scales (and NaN) are taken as 0.
  void SetTimeScale(float scale) { time_.timeScale = scale >= 0.0f ? scale : 0.0f; }
  double RealtimeSinceStartup() const { return clock_->Now(); }
  Clock& clock() const { return *clock_; }

  // ---- routines of the world itself (not tied to a component; they stop only when
  // stopped or when the world goes)
  RoutineHandle StartRoutine(Routine routine) { return routines_.Start(std::move(routine), nullptr); }
  void StopRoutine(const RoutineHandle& handle);
  RoutineScheduler& routines() { return routines_; }

  // ---- application events, sent to every active and enabled component
  void SetApplicationPaused(bool paused);
  void Quit();

  // ---- systems
  template <class T>
  T& System();
  template <class T>
  T* FindSystem() const;

 private:
  friend class GameObject;
  friend class ComponentLifecycle;
  friend class Transform;

  GameObject& MakeObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform,
                         bool activeSelf = true);
  GameObject& CopyTree(const GameObject& original, Transform* parent, CloneMap& map);
  void FinishCopy(GameObject& copy, const GameObject& original, CloneMap& map);
  void TickSystems(FramePhase phase);
  void DestroyPending();
  void DestroyObjectNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void MarkDead(GameObject& go);
  void RemoveDeadObjects();
  void DoLoadScene();
  void Broadcast(const std::function<void(Component&)>& call);

  std::unique_ptr<Clock> clock_;
  TimeState time_;
  double lastStepClock_ = 0.0;
  bool inFrame_ = false;
  int dispatching_ = 0;
  bool hasDeadObjects_ = false;
  bool sceneLoadPending_ = false;
  std::function<void(World&)> sceneBuilder_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  RoutineScheduler routines_;
  ComponentLifecycle lifecycle_;  // after routines_, which it stops
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Object>> destroyBatch_;

  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::unordered_map<std::type_index, WorldSystem*> systemIndex_;
};

// Deferred destruction of a game object or component (see World::Destroy).
void Destroy(Object* target);
inline void Destroy(Object& target) { Destroy(&target); }

// World::Instantiate in the parent's world (or the original's, without a parent).
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

template <class T>
requires std::is_base_of_v<Component, T> T& World::Instantiate(const T& component, Transform* parent) {
  // The copy of this very component is handed back, so it has to be one that copies.
  static_assert(detail::Copyable<T>(), "Instantiate(component) needs a component type that can be copied");
  CloneMap map;
  GameObject& copy = CopyTree(component.gameObject(), parent, map);
  T* result = map.Find<T>(&component);
  FinishCopy(copy, component.gameObject(), map);
  return *result;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (const auto& go : objects_) {
    if (go->dead_ || (!includeInactive && !go->activeInHierarchy())) continue;
    if (T* t = go->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& go : objects_) {
    if (go->dead_ || (!includeInactive && !go->activeInHierarchy())) continue;
    for (const auto& c : go->components()) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  return out;
}

template <class T>
T& World::System() {
  static_assert(std::is_base_of_v<WorldSystem, T>, "System<T> needs a WorldSystem type");
  if (T* existing = FindSystem<T>()) return *existing;
  Scope scope(*this);
  std::unique_ptr<T> system;
  if constexpr (std::is_constructible_v<T, World&>) {
    system = std::make_unique<T>(*this);
  } else {
    system = std::make_unique<T>();
  }
  T& result = *system;
  static_cast<WorldSystem&>(result).world_ = this;
  systemIndex_[std::type_index(typeid(T))] = &result;
  systems_.push_back(std::move(system));
  return result;
}

template <class T>
T* World::FindSystem() const {
  const auto it = systemIndex_.find(std::type_index(typeid(T)));
  return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
}

}  // namespace engine
