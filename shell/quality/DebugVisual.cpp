/*
 * Shows or hides one referenced object, reaching it through its transform in the second overload;
 * an empty reference is ignored.
 */
#include "shell/quality/DebugVisual.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace shell {

void DebugVisual::SetActive(const engine::Ref<engine::GameObject>& object, bool visible) {
  if (object) object->SetActive(visible);
}

void DebugVisual::SetActive(const engine::Ref<engine::Transform>& parent, bool visible) {
  if (parent) parent->gameObject().SetActive(visible);
}

}  // namespace shell
