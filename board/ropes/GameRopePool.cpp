/*
 * Creates ropes on request and tracks them until they are given back, through the one pool
 * registered as Instance. Get adds each new rope to the live list, and Return, which a rope's own
 * TweenPivot also calls, takes it off and destroys it.
 */
#include "board/ropes/GameRopePool.h"

#include <algorithm>

#include "board/lattice/TreeTweens.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace board {

void GameRopePool::Awake() {
  if (Instance && Instance.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
}

void GameRopePool::OnDestroy() {
  // A duplicate removed by Awake must not clear the registration of the pool that stays.
  if (Instance.Get() == this) Instance.Reset();
}

GameRope* GameRopePool::Get(engine::Vector3 worldPosition, engine::Transform* parent) {
  if (!_prefab) {
    engine::Log::Error("GameRopePool has no rope template");
    return nullptr;
  }
  GameRope& rope = world().Instantiate(*_prefab, parent);
  rope.transform().SetPositionAndRotation(worldPosition, engine::Quaternion::identity());
  rope.gameObject().SetActive(true);
  _active.emplace_back(&rope);
  return &rope;
}

void GameRopePool::Return(GameRope* rope) {
  // The second check makes a repeated Return of the same rope do nothing.
  if (rope == nullptr || rope->gameObject().IsDestroyRequested()) return;
  const auto found =
      std::find_if(_active.begin(), _active.end(), [rope](const auto& r) { return r.Get() == rope; });
  if (found != _active.end()) _active.erase(found);
  TreeTweens::Complete(rope->gameObject());
  engine::Destroy(rope->gameObject());
}

void GameRopePool::ReturnAll() {
  while (!_active.empty()) {
    GameRope* rope = _active.back().Get();
    // A rope destroyed elsewhere leaves an empty reference; Return ignores null, so the entry is
    // dropped here.
    if (rope == nullptr) {
      _active.pop_back();
      continue;
    }
    Return(rope);
  }
}

int GameRopePool::ActiveCount() const {
  return static_cast<int>(std::count_if(_active.begin(), _active.end(), [](const auto& r) {
    return r && !r->gameObject().IsDestroyRequested();
  }));
}

}  // namespace board
