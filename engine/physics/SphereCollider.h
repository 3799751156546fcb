#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball; its world radius is scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  SphereCollider() = default;

  float radius() const { return radius_; }
  // Negative radii are taken as 0.
  void SetRadius(float radius) { radius_ = radius > 0.0f ? radius : 0.0f; }

 protected:
  bool CastShape(const Ray& ray, RaycastHit& hit) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
