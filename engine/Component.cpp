/*
 * Gives a component access to its object's transform, world and name, and handles enabling and
 * cloning.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

World& Component::world() const { return gameObject_->world(); }

const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an active object or before waking, only the flag is stored.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
  World& w = world();
  // Makes this world current while it activates or deactivates the component.
  World::Scope scope(w);
  if (enabled) {
    w.ActivateComponent(*this);
  } else {
    w.DeactivateComponent(*this);
  }
}

std::unique_ptr<Component> Component::Clone() const { return cloner_ ? cloner_(*this) : nullptr; }

}  // namespace engine
