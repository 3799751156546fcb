#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

// Where a ray met a collider. Valid for the frame it was made in (it points into the scene).
struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  // Unit surface normal at the point, facing the ray's origin side.
  Vector3 normal;
  // Along the ray, in world units.
  float distance = 0.0f;

  GameObject& gameObject() const;
  Transform& transform() const;
};

}  // namespace engine
