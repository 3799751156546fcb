#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "progression/hand/HandCustomizationPlacementContentType.h"

namespace progression {

// An object of the hand screen that may copy a node's pose each frame, late in the
// frame: a ring on a spot follows the spot, a ring on a match hand follows a bone of
// it. When a followed node is destroyed (the match is gone) the item switches itself
// off, and its pool can lend it again.
class HandItem : public engine::Component {
 public:
  engine::Ref<engine::Transform> _toFollow;
  bool _isFollowing = false;

  // Stops following.
  void Init();
  // Follows `target` (none: follows nothing). With moveAsSibling the item moves under
  // the target's parent, keeping its world pose; either way it snaps onto the target.
  void Follow(engine::Transform* target, bool moveAsSibling);
  void UpdateFollowTransform();
  // The ring's payout and name popup; nothing for other items.
  virtual void GenMessage(bool /*needToAddCoins*/) {}
  virtual HandCustomizationPlacementContentType ContentType() const {
    return HandCustomizationPlacementContentType::None;
  }

  void LateUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace progression
