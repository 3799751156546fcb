#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace match {

// One limb stretched between two points (shoulder and hand): after every
// frame's motion the limb object sits midway, points from p1 to p2 and is as
// long as their distance. The limb object's own up axis is its length (a
// cylinder 2 high at scale 1); `rotAngle` turns it onto the direction.
class BodyConnector : public engine::Component {
 public:
  static constexpr float kThickness = 1.2f;

  engine::Ref<engine::Transform> p1;
  engine::Ref<engine::Transform> p2;
  engine::Ref<engine::GameObject> target;
  engine::Vector3 rotAngle{90.0f, 0.0f, 0.0f};

  // The old limb is hidden and `newTarget` shown in its place.
  void SetTarget(engine::GameObject* newTarget);
  void Stretch();

  void Start() override { Stretch(); }
  void LateUpdate() override { Stretch(); }
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace match
