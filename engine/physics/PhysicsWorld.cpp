/*
 * Keeps a flat list of enabled colliders and answers a cast by trying them one after another, so
 * the cost grows with the list. Both casts drop colliders with Candidate first and leave the
 * geometry to Collider::Raycast. List order is the order of enabling, and it settles ties in
 * distance.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace engine {

void PhysicsWorld::Add(Collider& collider) {
  if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) {
    colliders_.push_back(&collider);
  }
}

void PhysicsWorld::Remove(Collider& collider) {
  const auto it = std::find(colliders_.begin(), colliders_.end(), &collider);
  // Erasing shifts the rest down and keeps their order; swapping in the last element would break
  // the tie rule.
  if (it != colliders_.end()) colliders_.erase(it);
}

bool PhysicsWorld::Candidate(const Collider& collider, LayerMask layerMask) const {
  const GameObject& go = collider.gameObject();
  // Objects marked for destruction can still be listed, so the request is tested separately.
  return collider.isActiveAndEnabled() && !collider.IsDestroyRequested() && !go.IsDestroyRequested() &&
         layerMask.Contains(go.layer());
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask) const {
  bool found = false;
  RaycastHit best;
  for (const Collider* collider : colliders_) {
    if (!Candidate(*collider, layerMask)) continue;
    RaycastHit h;
    if (!collider->Raycast(ray, h, maxDistance)) continue;
    // Strictly less, so of two hits at equal distance the one listed earlier stays.
    if (!found || h.distance < best.distance) {
      best = h;
      found = true;
    }
  }
  if (found) hit = best;
  return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance,
                                                 LayerMask layerMask) const {
  std::vector<RaycastHit> hits;
  for (const Collider* collider : colliders_) {
    if (!Candidate(*collider, layerMask)) continue;
    RaycastHit h;
    if (collider->Raycast(ray, h, maxDistance)) hits.push_back(h);
  }
  // A stable sort gives ties the same order as Raycast, so the first element matches its result.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace engine
