#pragma once

#include <cmath>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// Ray against a ball, shared by the sphere and capsule colliders.
struct RaySphere {
  // Distance along a unit-direction ray to where it enters the ball. False when it misses,
  // when the ball is behind it, when the radius is not positive, or when the ray starts
  // inside.
  static bool Enter(const Ray& ray, Vector3 center, float radius, float& t) {
    if (!(radius > 0.0f)) return false;
    const Vector3 oc = ray.origin - center;
    const float c = Vector3::Dot(oc, oc) - radius * radius;
    if (c <= 0.0f) return false;
    const float b = Vector3::Dot(oc, ray.direction);
    if (b > 0.0f) return false;
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
  }
};

}  // namespace engine
