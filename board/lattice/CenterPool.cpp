/*
 * Lends out centers and takes them back through a first-in, first-out queue of inactive objects
 * parked under the pool. Get reuses the oldest live center or instantiates a prefab, and Return
 * cleans a center before queueing it. The static Instance is claimed in Awake and released in
 * OnDestroy.
 */
#include "board/lattice/CenterPool.h"

#include <algorithm>

#include "board/lattice/SceneRootFlags.h"
#include "board/lattice/TreeTweens.h"
#include "engine/core/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/World.h"

namespace board {

void CenterPool::Awake() {
  if (Instance && Instance.Get() != this) {
    // A second pool removes its whole object and leaves the first one in charge.
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
}

void CenterPool::OnDestroy() {
  _isDestroying = true;
  // The check keeps a dying duplicate from clearing the reference to the pool in use.
  if (Instance.Get() == this) Instance.Reset();
}

Center* CenterPool::Get(engine::Vector3 worldPosition, engine::Transform* parent) {
  while (!_pool.empty()) {
    Center* center = _pool.front().Get();
    _pool.pop_front();
    // Centers destroyed while they waited are dropped here, and the search goes on.
    if (center == nullptr || center->IsDestroyRequested()) continue;
    center->transform().SetParent(parent);
    center->transform().SetPosition(worldPosition);
    center->transform().SetLocalScale(engine::Vector3::one());
    center->gameObject().SetActive(true);
    return center;
  }
  // The classic prefab also serves the new style when no new prefab is set.
  const engine::Ref<Center>& prefab =
      SceneRootFlags::IsNewVisualEnabled() && _newPrefab ? _newPrefab : _prefab;
  if (!prefab) {
    engine::Log::Error("CenterPool has no center template");
    return nullptr;
  }
  Center& made = world().Instantiate(*prefab, parent);
  made.transform().SetPositionAndRotation(worldPosition, engine::Quaternion::identity());
  made.gameObject().SetActive(true);
  return &made;
}

void CenterPool::Return(Center* center) {
  if (center == nullptr || _isDestroying || IsDestroyRequested()) return;
  // A center queued twice would be handed to two callers.
  if (std::any_of(_pool.begin(), _pool.end(),
                  [center](const engine::Ref<Center>& c) { return c.Get() == center; }))
    return;
  // Completion callbacks can still change the center, so they must run before the reset.
  TreeTweens::Complete(center->gameObject());
  center->ResetForPool();
  center->gameObject().SetActive(false);
  center->transform().SetParent(&transform());
  _pool.emplace_back(center);
}

void CenterPool::ReturnAll(std::vector<engine::Ref<Center>>& centers) {
  for (const engine::Ref<Center>& center : centers) Return(center.Get());
  centers.clear();
}

int CenterPool::FreeCount() const {
  return static_cast<int>(std::count_if(_pool.begin(), _pool.end(), [](const engine::Ref<Center>& c) {
    return c && !c->IsDestroyRequested();
  }));
}

void CenterPool::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_prefab);
  map.Remap(_newPrefab);
}

}  // namespace board
