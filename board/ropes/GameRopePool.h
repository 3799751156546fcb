#pragma once

#include <vector>

#include "board/ropes/GameRope.h"
#include "engine/math/Vector3.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace board {

// Makes a rope for every request and destroys it when it is given back; it
// only keeps the list of live ropes. Ropes are few and made per line.
class GameRopePool : public engine::Component {
 public:
  static inline engine::Ref<GameRopePool> Instance;

  engine::Ref<GameRope> _prefab;

  // A new rope at `worldPosition`, unrotated, under `parent`, active.
  GameRope* Get(engine::Vector3 worldPosition, engine::Transform* parent);
  // Ends the rope's tweens, forgets it and destroys it (also a rope made
  // elsewhere from the template); a missing rope is ignored.
  void Return(GameRope* rope);
  // Every live rope, the last made first.
  void ReturnAll();

  int ActiveCount() const;
  const std::vector<engine::Ref<GameRope>>& Active() const { return _active; }

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_prefab); }

 private:
  std::vector<engine::Ref<GameRope>> _active;
};

}  // namespace board
