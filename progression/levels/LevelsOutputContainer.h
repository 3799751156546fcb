#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace shell {
class PartsPool;
}

namespace progression {

// The money room's row of level badges (LevelsStrip): the player's level
// among its neighbours up to the next boss level. Badges and connectors come
// from two pools and go back to them at every Init. The money room calls
// Init with the player's level when it shows its level; the strip also
// refreshes itself each time it is switched on.
class LevelsOutputContainer : public engine::Component {
 public:
  engine::Ref<shell::PartsPool> levelsOutputsPool;
  engine::Ref<shell::PartsPool> connectorsPool;

  // The strip under `parent` with its badge and connector templates.
  static LevelsOutputContainer& Build(engine::World& world, engine::Transform& parent);

  void Init(int level);
  static bool IsBossLevel(int level);

  void OnEnable() override;
};

}  // namespace progression
