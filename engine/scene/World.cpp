#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"

namespace engine {

namespace {
thread_local World* tCurrent = nullptr;

void CollectDepthFirst(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (std::size_t i = 0; i < go.childCount(); ++i) CollectDepthFirst(go.child(i), out);
}

std::vector<World*>& LiveWorlds() {
  thread_local std::vector<World*> worlds;
  return worlds;
}
}  // namespace

World::Scope::Scope(World& world) : previous_(tCurrent) { tCurrent = &world; }

World::Scope::~Scope() { tCurrent = previous_; }

World* World::Current() {
  if (tCurrent) return tCurrent;
  const auto& live = LiveWorlds();
  return live.empty() ? nullptr : live.back();
}

World::World(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<ManualClock>()),
      routines_(*this),
      lifecycle_(routines_) {
  lastStepClock_ = clock_->Now();
  LiveWorlds().push_back(this);
}

World::~World() {
  {
    Scope scope(*this);
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      GameObject& go = *objects_[i];
      if (!go.dead_ && !go.transform_->parent()) DestroyObjectNow(go);
    }
    objects_.clear();
    routines_.StopEverything();
    while (!systems_.empty()) systems_.pop_back();
  }
  auto& live = LiveWorlds();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// ---------------------------------------------------------------- scene

GameObject& World::MakeObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform,
                              bool activeSelf) {
  Scope scope(*this);
  auto go = std::make_unique<GameObject>(GameObject::Key{}, *this, std::move(name));
  go->activeSelf_ = activeSelf;
  ComponentLifecycle::AttachTransform(*transform, *go);
  go->transform_ = transform.get();
  go->components_.push_back(std::move(transform));
  if (parent && &parent->gameObject().world() != this) {
    Log::Error("CreateObject: the parent belongs to another world; made a root object");
    parent = nullptr;
  }
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
  }
  GameObject& result = *go;
  objects_.push_back(std::move(go));
  result.RefreshHierarchy();
  return result;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  return MakeObject(std::move(name), parent, std::make_unique<Transform>());
}

GameObject& World::CreateUIObject(std::string name, Transform* parent) {
  return MakeObject(std::move(name), parent, std::make_unique<RectTransform>());
}

GameObject& World::CopyTree(const GameObject& original, Transform* parent, CloneMap& map) {
  // List the original tree first: the copy may be going into it.
  std::vector<const GameObject*> nodes{&original};
  std::vector<std::size_t> parentOf{0};
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    for (std::size_t k = 0; k < nodes[i]->childCount(); ++k) {
      nodes.push_back(&nodes[i]->child(k));
      parentOf.push_back(i);
    }
  }
  std::vector<GameObject*> copies;
  copies.reserve(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const GameObject& src = *nodes[i];
    Transform* p = i == 0 ? parent : &copies[parentOf[i]]->transform();
    // The root stays off until the whole tree is built, so nothing wakes half-made.
    GameObject& go =
        MakeObject(src.name(), p, src.transform().MakeEmpty(), i == 0 ? false : src.activeSelf());
    go.tag_ = src.tag_;
    go.layer_ = src.layer_;
    go.transform().CopyLocalValuesFrom(src.transform());
    map.Add(&src, &go);
    map.Add(&src.transform(), &go.transform());
    for (std::size_t k = 1; k < src.components_.size(); ++k) {
      const Component& c = *src.components_[k];
      std::unique_ptr<Component> copy = c.Clone();
      if (!copy) {
        Log::Warning("Instantiate: a component of '" + src.name() + "' cannot be copied and was left out");
        continue;
      }
      map.Add(&c, copy.get());
      go.AttachComponent(std::move(copy), ComponentLifecycle::KindOf(c));
    }
    copies.push_back(&go);
  }
  if (!parent && original.transform().parent()) {
    copies[0]->transform().SetPosition(original.transform().position());
    copies[0]->transform().SetRotation(original.transform().rotation());
  }
  return *copies[0];
}

void World::FinishCopy(GameObject& copy, const GameObject& original, CloneMap& map) {
  std::vector<GameObject*> tree{&copy};
  for (std::size_t i = 0; i < tree.size(); ++i) {
    for (std::size_t k = 0; k < tree[i]->childCount(); ++k) tree.push_back(&tree[i]->child(k));
  }
  for (GameObject* go : tree) {
    for (std::size_t k = 1; k < go->components_.size(); ++k) go->components_[k]->RemapReferences(map);
  }
  copy.SetActive(original.activeSelf());
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
  CloneMap map;
  GameObject& copy = CopyTree(original, parent, map);
  FinishCopy(copy, original, map);
  return copy;
}

GameObject& World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent) {
  CloneMap map;
  GameObject& copy = CopyTree(original, parent, map);
  copy.transform().SetPositionAndRotation(position, rotation);
  FinishCopy(copy, original, map);
  return copy;
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
  World& world = parent ? parent->gameObject().world() : original.world();
  return world.Instantiate(original, parent);
}

void World::Destroy(Object* target) {
  if (!target || target->destroyRequested_) return;
  // Only a target's own world may take it apart (its update lists, its frame's end).
  World* owner = nullptr;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    owner = &go->world();
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    owner = &c->world();
  }
  if (owner && owner != this) {
    owner->Destroy(target);
    return;
  }
  if (auto* t = dynamic_cast<Transform*>(target)) {
    Log::Error("Destroying the Transform of '" + t->gameObject().name() +
               "' is not allowed; destroy the object instead");
    return;
  }
  target->destroyRequested_ = true;
  destroyQueue_.emplace_back(target);
}

void Destroy(Object* target) {
  if (!target) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    go->world().Destroy(go);
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    c->world().Destroy(c);
  }
}

void World::DestroyPending() {
  while (!destroyQueue_.empty()) {
    destroyBatch_.swap(destroyQueue_);
    for (const Ref<Object>& ref : destroyBatch_) {
      Object* target = ref.Get();
      if (!target) continue;
      if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (!go->dead_) DestroyObjectNow(*go);
      } else if (auto* c = dynamic_cast<Component*>(target)) {
        DestroyComponentNow(*c);
      }
    }
    destroyBatch_.clear();
  }
  RemoveDeadObjects();
}

void World::DestroyObjectNow(GameObject& go) {
  // Callbacks first, for the whole tree, then unlink and drop it. A dying object cannot
  // be switched on again by those callbacks.
  // Depth first, parents before children: the order in which the tree was switched off.
  std::vector<GameObject*> tree;
  CollectDepthFirst(go, tree);
  for (GameObject* o : tree) {
    o->dying_ = true;
    o->destroyRequested_ = true;
  }
  go.RefreshHierarchy();
  for (GameObject* o : tree) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) lifecycle_.TearDown(*o->components_[i]);
  }
  go.transform_->Unlink();
  for (GameObject* o : tree) MarkDead(*o);
}

void World::MarkDead(GameObject& go) {
  go.dead_ = true;
  go.anchor()->target = nullptr;
  for (auto& c : go.components_) {
    c->destroyRequested_ = true;
    c->anchor()->target = nullptr;
  }
  hasDeadObjects_ = true;
}

void World::DestroyComponentNow(Component& c) {
  GameObject& go = c.gameObject();
  if (go.dead_) return;
  lifecycle_.TearDown(c);
  auto& list = go.components_;
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void World::RemoveDeadObjects() {
  if (!hasDeadObjects_) return;
  hasDeadObjects_ = false;
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& go) { return go->dead_; }),
                 objects_.end());
}

void World::LoadScene(std::function<void(World&)> build) {
  sceneBuilder_ = std::move(build);
  sceneLoadPending_ = true;
  if (!inFrame_ && dispatching_ == 0) DoLoadScene();
}

void World::DoLoadScene() {
  sceneLoadPending_ = false;
  // Taken first: an OnDestroy below that asks for another load must not replace this one.
  auto build = std::move(sceneBuilder_);
  sceneBuilder_ = nullptr;
  Scope scope(*this);
  Dispatch dispatch(*this);
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject& go = *objects_[i];
    if (!go.dead_ && !go.transform_->parent() && !go.persistent_) DestroyObjectNow(go);
  }
  DestroyPending();
  if (build) build(*this);
}

GameObject* World::Find(std::string_view nameOrPath) const {
  const std::size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) return FindObjectByName(nameOrPath, false);
  const std::string_view rootName = nameOrPath.substr(0, slash);
  for (const auto& go : objects_) {
    if (go->dead_ || go->parent() || go->name() != rootName || !go->activeInHierarchy()) continue;
    Transform* t = go->transform().Find(nameOrPath.substr(slash + 1));
    if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

GameObject* World::FindObjectByName(std::string_view name, bool includeInactive) const {
  for (const auto& go : objects_) {
    if (go->dead_ || (!includeInactive && !go->activeInHierarchy())) continue;
    if (go->name() == name) return go.get();
  }
  return nullptr;
}

// ---------------------------------------------------------------- frames

void World::TickSystems(FramePhase phase) {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Tick(phase);
}

void World::Step(float dt) {
  if (inFrame_) {
    Log::Error("World::Step called from inside a frame; ignored");
    return;
  }
  if (!(dt >= 0.0f)) dt = 0.0f;
  clock_->Advance(dt);
  lastStepClock_ = clock_->Now();
  Scope scope(*this);
  inFrame_ = true;

  ++time_.frameCount;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  time_.deltaTime = static_cast<double>(dt) * time_.timeScale;
  time_.time += time_.deltaTime;

  TickSystems(FramePhase::Input);
  lifecycle_.RunStarts();
  lifecycle_.RunUpdates();
  routines_.Tick(false);
  TickSystems(FramePhase::Tweens);
  lifecycle_.RunLateUpdates();
  TickSystems(FramePhase::EndOfFrame);
  routines_.Tick(true);
  DestroyPending();

  inFrame_ = false;
  if (sceneLoadPending_ && dispatching_ == 0) DoLoadScene();
}

void World::Step() {
  const double now = clock_->Now();
  const double dt = std::max(0.0, now - lastStepClock_);
  Step(static_cast<float>(dt));
}

void World::RunFor(float seconds, float fps) {
  if (!(fps > 0.0f)) return;
  const auto frames = static_cast<long>(std::ceil(static_cast<double>(seconds) * fps - 1e-4));
  for (long i = 0; i < frames; ++i) Step(1.0f / fps);
}

bool World::RunUntil(const std::function<bool()>& pred, float maxSeconds, float fps) {
  if (!(fps > 0.0f)) return pred();
  const auto frames = static_cast<long>(std::ceil(static_cast<double>(maxSeconds) * fps - 1e-4));
  for (long i = 0; i < frames; ++i) {
    if (pred()) return true;
    Step(1.0f / fps);
  }
  return pred();
}

void World::StopRoutine(const RoutineHandle& handle) {
  if (const auto state = handle.state_.lock()) routines_.Stop(*state);
}

// ---------------------------------------------------------------- application events

void World::Broadcast(const std::function<void(Component&)>& call) {
  Scope scope(*this);
  Dispatch dispatch(*this);
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject& go = *objects_[i];
    if (go.dead_ || !go.activeInHierarchy_) continue;
    for (std::size_t k = 0; k < go.components_.size(); ++k) {
      Component& c = *go.components_[k];
      if (c.isActiveAndEnabled() && &c != go.transform_) call(c);
    }
  }
}

void World::SetApplicationPaused(bool paused) {
  Broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::Quit() {
  Broadcast([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
