#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"

namespace engine {

// A flat rectangle through its center, facing the object's up (local +y), `size` along
// local x and z (10 x 10 like a plane mesh; infinite sizes make it unbounded). Hit from
// either side; the normal reported faces the ray.
class PlaneCollider : public Collider {
 public:
  PlaneCollider() = default;

  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);
  static constexpr Vector2 Unbounded() { return {Mathf::Infinity, Mathf::Infinity}; }

 protected:
  bool CastShape(const Ray& ray, RaycastHit& hit) const override;

 private:
  Vector2 size_{10.0f, 10.0f};
};

}  // namespace engine
