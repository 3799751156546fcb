/*
 * Normalizes and checks a ray before handing it to the shape's CastShape, vets what comes back,
 * and keeps the collider listed in its world's PhysicsWorld from OnEnable to OnDisable.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }
Transform& RaycastHit::transform() const { return collider->transform(); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  const Vector3 direction = ray.direction.normalized();
  if (direction == Vector3::zero() || std::isnan(maxDistance) || maxDistance < 0.0f) return false;
  const Vector3 o = ray.origin;
  if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.z)) return false;
  RaycastHit found;
  if (!CastShape({o, direction}, found)) return false;
  // The negated comparison also turns away a NaN distance from a shape; a distance equal to
  // maxDistance still counts.
  if (!(found.distance >= 0.0f) || found.distance > maxDistance) return false;
  found.collider = const_cast<Collider*>(this);
  found.normal = found.normal.normalized();
  // Written only on success, so after a miss the caller's hit keeps its old contents.
  hit = found;
  return true;
}

void Collider::OnEnable() { world().System<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
  if (PhysicsWorld* physics = world().FindSystem<PhysicsWorld>()) physics->Remove(*this);
}

Vector3 Collider::WorldCenter() const { return transform().TransformPoint(center_); }

}  // namespace engine
