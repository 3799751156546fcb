#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A half-line; Make() normalises the direction, the aggregate form keeps it as given.
struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();

  static Ray Make(Vector3 origin, Vector3 direction) { return {origin, direction.normalized()}; }
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
