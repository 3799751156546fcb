#pragma once

#include <deque>
#include <vector>

#include "board/lattice/Node.h"
#include "engine/math/Vector3.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace board {

// Recycles the board's nodes: the board of the next match reuses the nodes of
// the last one. Free nodes wait, inactive, under the pool, oldest first.
class NodePool : public engine::Component {
 public:
  static inline engine::Ref<NodePool> Instance;

  engine::Ref<Node> _prefab;

  // A node at `worldPosition` under `parent`, active; reused when one is free.
  Node* Get(engine::Vector3 worldPosition, engine::Transform* parent);
  // Nothing for a missing node, or once the pool is being destroyed.
  void Return(Node* node);
  // Every node of the list back, then the list emptied (also when the pool is
  // being destroyed and keeps none of them).
  void ReturnAll(std::vector<engine::Ref<Node>>& nodes);

  int FreeCount() const;

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_prefab); }

 private:
  std::deque<engine::Ref<Node>> _pool;
  bool _isDestroying = false;
};

}  // namespace board
