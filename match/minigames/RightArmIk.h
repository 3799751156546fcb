#pragma once

#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace match {

// Drives a figure's right arm (upper arm -> forearm -> hand) so the hand
// follows a target: the hand's effector. After every frame's animation the
// arm starts from its authored pose and is bent towards the target by
// `positionWeight` (0 leaves the hand where the pose puts it, 1 puts it on the
// target as far as the arm reaches); the hand turns to the target's rotation
// by `rotationWeight`. The elbow bends towards `pole`, or the way the authored
// pose bends it when there is none. The bones must be set before the arm's
// object first becomes active, when the authored pose is taken.
class RightArmIk : public engine::Component {
 public:
  engine::Ref<engine::Transform> upperArm;
  engine::Ref<engine::Transform> forearm;
  engine::Ref<engine::Transform> hand;
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> pole;
  float positionWeight = 0.0f;
  float rotationWeight = 0.0f;

  void Awake() override;
  void LateUpdate() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void RestorePose();
  void Bend(engine::Transform& upper, engine::Transform& lower, engine::Transform& end,
            engine::Transform& goal);

  engine::Quaternion _upperRest;
  engine::Quaternion _forearmRest;
  engine::Quaternion _handRest;
};

}  // namespace match
