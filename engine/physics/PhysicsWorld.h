#pragma once

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Collider;

// The colliders of one world that casts can hit (active and enabled ones register
// themselves), and the casts against them. `Physics` is the facade for the current world.
class PhysicsWorld final : public WorldSystem {
 public:
  // Casts see colliders on these layers: every layer but "Ignore Raycast" (2).
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);

  // The nearest hit within maxDistance among colliders whose object's layer is in the
  // mask. Hits at equal distance go to the collider enabled first. A zero direction, a
  // negative or NaN distance hit nothing.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
               LayerMask layerMask = kDefaultRaycastLayers) const;
  // Every hit (one per collider), nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                     LayerMask layerMask = kDefaultRaycastLayers) const;

  int colliderCount() const { return static_cast<int>(colliders_.size()); }

 private:
  friend class Collider;
  void Add(Collider& collider);
  void Remove(Collider& collider);
  bool Candidate(const Collider& collider, LayerMask layerMask) const;

  std::vector<Collider*> colliders_;
};

}  // namespace engine
