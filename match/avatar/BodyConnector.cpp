#include "match/avatar/BodyConnector.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/CloneMap.h"

namespace match {

void BodyConnector::SetTarget(engine::GameObject* newTarget) {
  if (target) target->SetActive(false);
  target = newTarget;
  if (target) target->SetActive(true);
}

void BodyConnector::Stretch() {
  if (!p1 || !p2 || !target) return;
  const engine::Vector3 a = p1->position();
  const engine::Vector3 b = p2->position();
  const engine::Vector3 along = b - a;
  engine::Transform& limb = target->transform();
  limb.SetLocalScale({kThickness, along.magnitude() * 0.5f, kThickness});
  limb.SetPosition((a + b) * 0.5f);
  // Both ends in one place leave the limb turned as it was.
  if (along.sqrMagnitude() < 1e-8f) return;
  // World rotation: a limb under a turned figure still points at the hand.
  limb.SetRotation(engine::Quaternion::LookRotation(along, engine::Vector3::up()) *
                   engine::Quaternion::Euler(rotAngle));
}

void BodyConnector::RemapReferences(const engine::CloneMap& map) {
  map.Remap(p1);
  map.Remap(p2);
  map.Remap(target);
}

}  // namespace match
