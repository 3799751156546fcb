#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

namespace engine {

// A shape ray casts can hit, placed by the object's transform (position, rotation, scale)
// and the shape's `center` offset in local space. Casts see it while it is active and
// enabled and its object is not being destroyed, on the object's layer. A ray that starts
// inside a shape does not hit it.
class Collider : public Component {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 center) { center_ = center; }

  // The nearest point where the ray enters this shape within maxDistance, ignoring layers
  // and whether the collider is enabled. The direction need not be unit length.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
  Collider(const Collider& other) : Component(other), center_(other.center_) {}

  // `ray` has a unit direction; on a hit sets distance, point and normal (any length).
  virtual bool CastShape(const Ray& ray, RaycastHit& hit) const = 0;
  // Local point of the shape's center in world space.
  Vector3 WorldCenter() const;

 private:
  Vector3 center_;
};

}  // namespace engine
