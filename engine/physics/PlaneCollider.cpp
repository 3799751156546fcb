/*
 * Meets the ray with the endless plane through the world center, then takes that point into local
 * space to test it against the rectangle.
 */
#include "engine/physics/PlaneCollider.h"

#include <cmath>

#include "engine/math/Plane.h"
#include "engine/scene/Transform.h"

namespace engine {

void PlaneCollider::SetSize(Vector2 size) { size_ = {Mathf::Max(size.x, 0.0f), Mathf::Max(size.y, 0.0f)}; }

bool PlaneCollider::CastShape(const Ray& ray, RaycastHit& hit) const {
  const Transform& t = transform();
  const Vector3 s = t.lossyScale();
  // With no extent along x or z there is no area to hit, and the inverse transform would divide by
  // almost zero.
  if (std::fabs(s.x) < 1e-7f || std::fabs(s.z) < 1e-7f) return false;
  const Vector3 n = (t.rotation() * Vector3::up()).normalized();
  const Plane plane = Plane::FromNormalAndPoint(n, WorldCenter());
  float enter = 0.0f;
  if (!plane.Raycast(ray, enter)) return false;
  const Vector3 point = ray.GetPoint(enter);
  const Vector3 local = t.InverseTransformPoint(point) - center();
  // Sizes are unscaled here: 10 allows local x from -5 to 5, which at scale 2 spans 20 world
  // units.
  if (std::fabs(local.x) > size_.x * 0.5f || std::fabs(local.z) > size_.y * 0.5f) return false;
  hit.distance = enter;
  hit.point = point;
  hit.normal = Vector3::Dot(ray.direction, n) > 0.0f ? -n : n;
  return true;
}

}  // namespace engine
