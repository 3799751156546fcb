#include "engine/scene/ComponentLifecycle.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
bool IsTransform(const Component& c) { return &c == &c.gameObject().transform(); }
}  // namespace

ComponentLifecycle::ComponentLifecycle(RoutineScheduler& routines)
    : routines_(routines), updates_(&Component::updateSlot_), lateUpdates_(&Component::lateUpdateSlot_) {}

// ---------------------------------------------------------------- attaching

void ComponentLifecycle::Attach(Component& c, GameObject& owner, const ComponentKind& kind) {
  c.gameObject_ = &owner;
  c.kind_ = kind;
}

void ComponentLifecycle::AttachTransform(Transform& transform, GameObject& owner) {
  Component& c = transform;
  c.gameObject_ = &owner;
  c.state_ = ComponentState::Awake;
}

const ComponentKind& ComponentLifecycle::KindOf(const Component& c) { return c.kind_; }

// ---------------------------------------------------------------- moves

void ComponentLifecycle::Activate(Component& c) {
  if (c.state_ == ComponentState::Created) {
    c.state_ = ComponentState::Awake;
    c.Awake();
  }
  if (c.gameObject().activeInHierarchy() && c.enabled_) Enable(c);
}

void ComponentLifecycle::Enable(Component& c) {
  if (IsLive(c.state_)) return;
  c.state_ = c.state_ == ComponentState::Stopped ? ComponentState::Running : ComponentState::Live;
  if (IsTransform(c)) return;
  c.OnEnable();
  if (!IsLive(c.state_)) return;  // switched off again inside OnEnable
  if (c.state_ == ComponentState::Live) {
    pendingStarts_.emplace_back(&c);
    return;
  }
  JoinFrameLists(c);
}

void ComponentLifecycle::Deactivate(Component& c) {
  routines_.StopAll(c);  // also ones started in Awake, before the component went live
  if (!IsLive(c.state_)) return;
  c.state_ = c.state_ == ComponentState::Running ? ComponentState::Stopped : ComponentState::Awake;
  if (IsTransform(c)) return;
  updates_.Remove(c);
  lateUpdates_.Remove(c);
  c.OnDisable();
}

void ComponentLifecycle::SetEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  if (!c.gameObject_ || !c.gameObject_->activeInHierarchy() || c.state_ == ComponentState::Created) return;
  World& world = c.world();
  World::Scope scope(world);
  World::Dispatch dispatch(world);
  if (enabled) {
    world.lifecycle_.Enable(c);
  } else {
    world.lifecycle_.Deactivate(c);
  }
}

void ComponentLifecycle::TearDown(Component& c) {
  Deactivate(c);
  if (c.state_ != ComponentState::Created && !IsTransform(c)) c.OnDestroy();
}

// ---------------------------------------------------------------- the frame

void ComponentLifecycle::RunStarts() {
  while (!pendingStarts_.empty()) {
    startBatch_.swap(pendingStarts_);
    for (const Ref<Component>& ref : startBatch_) {
      Component* c = ref.Get();
      if (!c || c->state_ != ComponentState::Live) continue;
      c->state_ = ComponentState::Running;
      c->Start();
      if (!IsLive(c->state_)) continue;
      JoinFrameLists(*c);
    }
    startBatch_.clear();
  }
}

void ComponentLifecycle::JoinFrameLists(Component& c) {
  if (c.kind_.wantsUpdate) updates_.Add(c);
  if (c.kind_.wantsLateUpdate) lateUpdates_.Add(c);
}

}  // namespace engine
