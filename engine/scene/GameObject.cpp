#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentLifecycle.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(Key, World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

std::size_t GameObject::childCount() const { return transform_->children().size(); }

GameObject& GameObject::child(std::size_t index) const { return transform_->children()[index]->gameObject(); }

GameObject* GameObject::parent() const {
  Transform* p = transform_->parent();
  return p ? &p->gameObject() : nullptr;
}

void GameObject::DontDestroyOnLoad() {
  if (transform_->parent()) {
    Log::Warning("DontDestroyOnLoad only works for root objects: '" + name_ + "'");
    return;
  }
  persistent_ = true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || dead_) return;
  activeSelf_ = active;
  World::Scope scope(*world_);
  World::Dispatch dispatch(*world_);
  RefreshHierarchy();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, const ComponentKind& kind) {
  Component& c = *component;
  ComponentLifecycle::Attach(c, *this, kind);
  components_.push_back(std::move(component));
  if (!activeInHierarchy_ || dead_) return;
  World::Scope scope(*world_);
  World::Dispatch dispatch(*world_);
  world_->lifecycle_.Activate(c);
}

// Brings activeInHierarchy up to date for this object and its descendants, running the
// callbacks. Callbacks may switch objects on or off again: every step re-reads the state.
void GameObject::RefreshHierarchy() {
  if (dead_) return;
  const Transform* p = transform_->parent();
  const bool now = !dying_ && activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  ComponentLifecycle& lifecycle = world_->lifecycle_;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (activeInHierarchy_ != now) break;
    Component& c = *components_[i];
    if (now) {
      lifecycle.Activate(c);
    } else {
      lifecycle.Deactivate(c);
    }
  }
  for (std::size_t i = 0; i < childCount(); ++i) child(i).RefreshHierarchy();
}

}  // namespace engine
