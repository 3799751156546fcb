#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
  size_ = {Mathf::Max(size.x, 0.0f), Mathf::Max(size.y, 0.0f), Mathf::Max(size.z, 0.0f)};
}

bool BoxCollider::CastShape(const Ray& ray, RaycastHit& hit) const {
  const Transform& t = transform();
  const Vector3 s = t.lossyScale();
  if (std::fabs(s.x) < 1e-7f || std::fabs(s.y) < 1e-7f || std::fabs(s.z) < 1e-7f) return false;
  // In the box's own space the ray keeps its parameter: world point = T(o + t d).
  const Vector3 o = t.InverseTransformPoint(ray.origin) - center();
  const Vector3 d = t.InverseTransformVector(ray.direction);
  const Vector3 half = size_ * 0.5f;
  float enter = -Mathf::Infinity;
  float exit = Mathf::Infinity;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > half[i]) return false;
      continue;
    }
    float t1 = (-half[i] - o[i]) / d[i];
    float t2 = (half[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      axis = i;
    }
    exit = Mathf::Min(exit, t2);
  }
  // Starting inside (enter < 0) is not a hit, as for every collider.
  if (axis < 0 || enter > exit || enter < 0.0f) return false;
  Vector3 n;
  n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
  hit.distance = enter;
  hit.point = ray.GetPoint(enter);
  // Normals go through the inverse scale so they stay perpendicular on stretched boxes.
  hit.normal = t.rotation() * Vector3{n.x / s.x, n.y / s.y, n.z / s.z};
  return true;
}

}  // namespace engine
