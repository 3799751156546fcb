/*
 * Decides whether a widget may react: its own state comes first, then the enabled canvas groups
 * from its object upward; a group's own flag counts even when it ignores its parents.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
    if (const auto* group = t->GetComponent<CanvasGroup>(); group != nullptr && group->enabled()) {
      if (!group->interactable) return false;
      if (group->ignoreParentGroups) break;
    }
  }
  return true;
}

}  // namespace engine
