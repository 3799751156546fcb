/*
 * Offers ray casts as static calls that need no world in hand, with defaults of unlimited distance
 * and the layers PhysicsWorld casts see.
 */
#pragma once

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// Ray casts in the current world (see PhysicsWorld); without a current world nothing is hit.
class Physics {
 public:
  static constexpr int DefaultRaycastLayers = PhysicsWorld::kDefaultRaycastLayers;
  // Minus one has all 32 bits set, so layer 2 is included too.
  static constexpr int AllLayers = -1;
  // This is a mask, 4, and not the layer index 2.
  static constexpr int IgnoreRaycastLayer = 1 << 2;

  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      LayerMask layerMask = DefaultRaycastLayers);
  // A lone number after the ray is the distance: Raycast(ray, 256) casts 256 units on the default
  // layers.
  static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                      LayerMask layerMask = DefaultRaycastLayers);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      LayerMask layerMask = DefaultRaycastLayers);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                            LayerMask layerMask = DefaultRaycastLayers);
};

}  // namespace engine
