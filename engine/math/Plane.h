#pragma once

#include <cmath>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// The points p with Dot(normal, p) + distance == 0; normal is unit length.
struct Plane {
  Vector3 normal = Vector3::up();
  float distance = 0.0f;

  static Plane FromNormalAndPoint(Vector3 normal, Vector3 point) {
    const Vector3 n = normal.normalized();
    return {n, -Vector3::Dot(n, point)};
  }
  static Plane FromPoints(Vector3 a, Vector3 b, Vector3 c) {
    return FromNormalAndPoint(Vector3::Cross(b - a, c - a), a);
  }

  float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
  bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
  Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }

  // Distance along the ray to the plane in `enter`. False when the ray is parallel (enter 0)
  // or the plane is behind the ray (enter negative).
  bool Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, normal);
    const float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
    if (std::fabs(along) < 1e-7f) {
      enter = 0.0f;
      return false;
    }
    enter = toPlane / along;
    return enter > 0.0f;
  }
};

}  // namespace engine
