/*
 * Places the ball in world space and derives point and normal from the entry distance
 * RaySphere::Enter finds.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/RaySphere.h"
#include "engine/scene/Transform.h"

namespace engine {

bool SphereCollider::CastShape(const Ray& ray, RaycastHit& hit) const {
  const Vector3 s = transform().lossyScale();
  // Absolute values let mirrored scales count: (1, -4, 2) gives 4.
  const float scale = Mathf::Max(std::fabs(s.x), Mathf::Max(std::fabs(s.y), std::fabs(s.z)));
  const Vector3 c = WorldCenter();
  float t = 0.0f;
  if (!RaySphere::Enter(ray, c, radius() * scale, t)) return false;
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  // As long as the radius; Collider::Raycast makes it unit length.
  hit.normal = hit.point - c;
  return true;
}

}  // namespace engine
