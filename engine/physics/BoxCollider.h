#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around its center, turned and scaled with the object.
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;

  Vector3 size() const { return size_; }
  // Negative extents are taken as 0.
  void SetSize(Vector3 size);

 protected:
  bool CastShape(const Ray& ray, RaycastHit& hit) const override;

 private:
  Vector3 size_ = Vector3::one();
};

}  // namespace engine
