/*
 * Hands out nodes for the board and collects them again, so that Get instantiates the prefab only
 * when no live node is waiting. Return resets a node, switches it off and parks it under the pool
 * at the back of the queue.
 */
#include "board/lattice/NodePool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace board {

void NodePool::Awake() {
  if (Instance && Instance.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
}

void NodePool::OnDestroy() {
  _isDestroying = true;
  // A duplicate destroyed by Awake must not clear the surviving pool's reference.
  if (Instance.Get() == this) Instance.Reset();
}

Node* NodePool::Get(engine::Vector3 worldPosition, engine::Transform* parent) {
  while (!_pool.empty()) {
    Node* node = _pool.front().Get();
    _pool.pop_front();
    // A queued node may have been destroyed meanwhile; it is discarded and the next one tried.
    if (node == nullptr || node->IsDestroyRequested()) continue;
    node->transform().SetParent(parent);
    node->transform().SetPosition(worldPosition);
    node->transform().SetLocalScale(engine::Vector3::one());
    node->gameObject().SetActive(true);
    return node;
  }
  if (!_prefab) {
    engine::Log::Error("NodePool has no node template");
    return nullptr;
  }
  Node& made = world().Instantiate(*_prefab, parent);
  // A new node takes the prefab's rotation, whereas a reused one has only its position and scale
  // set above.
  made.transform().SetPositionAndRotation(worldPosition, _prefab->transform().rotation());
  // Templates wait switched off; a node from the pool is always live.
  made.gameObject().SetActive(true);
  return &made;
}

void NodePool::Return(Node* node) {
  if (node == nullptr || _isDestroying || IsDestroyRequested()) return;
  // Ignores a repeated return, which would otherwise let two callers receive the same node.
  if (std::any_of(_pool.begin(), _pool.end(), [node](const engine::Ref<Node>& n) { return n.Get() == node; }))
    return;
  node->ResetForPool();
  node->gameObject().SetActive(false);
  node->transform().SetParent(&transform());
  _pool.emplace_back(node);
}

void NodePool::ReturnAll(std::vector<engine::Ref<Node>>& nodes) {
  for (const engine::Ref<Node>& node : nodes) Return(node.Get());
  nodes.clear();
}

int NodePool::FreeCount() const {
  // Destroyed nodes stay queued until Get reaches them, so the queue's size alone could be too
  // high.
  return static_cast<int>(std::count_if(
      _pool.begin(), _pool.end(), [](const engine::Ref<Node>& n) { return n && !n->IsDestroyRequested(); }));
}

}  // namespace board
