/*
 * Forwards every static cast to the PhysicsWorld of the current world, with the shorter Raycast
 * overloads funnelled through the first one.
 */
#include "engine/physics/Physics.h"

#include "engine/scene/World.h"

namespace engine {

namespace {
// Looked up anew for each cast, so a change of current world takes effect at once; callers must
// test for null.
const PhysicsWorld* Current() {
  World* w = World::Current();
  return w ? &w->System<PhysicsWorld>() : nullptr;
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask) {
  const PhysicsWorld* physics = Current();
  return physics && physics->Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask) {
  // The underlying cast needs somewhere to write its result.
  RaycastHit ignored;
  return Raycast(ray, ignored, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask) {
  return Raycast(Ray{origin, direction}, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask) {
  const PhysicsWorld* physics = Current();
  return physics ? physics->RaycastAll(ray, maxDistance, layerMask) : std::vector<RaycastHit>{};
}

}  // namespace engine
