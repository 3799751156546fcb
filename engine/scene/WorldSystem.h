#pragma once

#include "engine/scene/FramePhase.h"

namespace engine {

class World;

// A per-world service (tweens, UI, input, audio...). Made on first use by world.System<T>(),
// which passes the world to a constructor taking World&, else default-constructs. Systems
// tick in creation order and are destroyed, newest first, after the scene.
class WorldSystem {
 public:
  // world() is already usable in the derived constructor.
  WorldSystem();
  virtual ~WorldSystem() = default;
  WorldSystem(const WorldSystem&) = delete;
  WorldSystem& operator=(const WorldSystem&) = delete;
  virtual void Tick(FramePhase) {}
  World& world() const { return *world_; }

 private:
  friend class World;
  World* world_ = nullptr;
};

}  // namespace engine
