#include "progression/hand/HandItem.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"

namespace progression {

const char* ToString(HandCustomizationPlacementContentType type) {
  switch (type) {
    case HandCustomizationPlacementContentType::None:
      return "None";
    case HandCustomizationPlacementContentType::Ring:
      return "Ring";
    case HandCustomizationPlacementContentType::Watch:
      return "Watch";
  }
  return "Unknown";
}

void HandItem::Init() {
  _toFollow.Reset();
  _isFollowing = false;
}

void HandItem::Follow(engine::Transform* target, bool moveAsSibling) {
  if (!target) {
    Init();
    return;
  }
  _toFollow = target;
  _isFollowing = true;
  if (moveAsSibling) transform().SetParent(target->parent(), true);
  UpdateFollowTransform();
}

void HandItem::UpdateFollowTransform() {
  if (!_toFollow) return;
  transform().SetPositionAndRotation(_toFollow->position(), _toFollow->rotation());
}

void HandItem::LateUpdate() {
  if (_toFollow && !_toFollow->gameObject().IsDestroyRequested()) {
    UpdateFollowTransform();
  } else if (_isFollowing) {
    Init();
    gameObject().SetActive(false);
  }
}

void HandItem::RemapReferences(const engine::CloneMap& map) { map.Remap(_toFollow); }

}  // namespace progression
