#pragma once

#include <deque>
#include <vector>

#include "board/lattice/Center.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace board {

// Recycles the board's centers between matches. A center made here takes the
// look of the visual style switched on at that moment; a recycled one keeps
// the look it was made with.
class CenterPool : public engine::Component {
 public:
  static inline engine::Ref<CenterPool> Instance;

  engine::Ref<Center> _prefab;     // the classic look
  engine::Ref<Center> _newPrefab;  // the new visual style

  Center* Get(engine::Vector3 worldPosition, engine::Transform* parent);
  // Ends the center's tweens, resets it and keeps it; nothing once the pool is
  // being destroyed.
  void Return(Center* center);
  void ReturnAll(std::vector<engine::Ref<Center>>& centers);

  int FreeCount() const;

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  std::deque<engine::Ref<Center>> _pool;
  bool _isDestroying = false;
};

}  // namespace board
