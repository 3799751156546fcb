#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A cylinder with half-ball ends, along a local axis (direction 0 x, 1 y, 2 z). `height`
// is the whole length including the ends; it never counts as less than two radii. The
// radius scales with the larger of the two other axes of the object's scale.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;

  float radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius > 0.0f ? radius : 0.0f; }
  float height() const { return height_; }
  void SetHeight(float height) { height_ = height > 0.0f ? height : 0.0f; }
  int direction() const { return direction_; }
  // Values other than 0, 1, 2 are refused (logged).
  void SetDirection(int axis);

 protected:
  bool CastShape(const Ray& ray, RaycastHit& hit) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
